// Shared qvt plumbing.
#include "cli/CliSupport.h"

#include <iostream>

#include "cli/CommandRegistry.h"
#include "dbengine/base/EABSException.h"

namespace qvt {

std::vector<CommandEntry>& commandRegistry() {
  static std::vector<CommandEntry> registry;
  return registry;
}

namespace {

std::string& errorHint() {
  static std::string hint;
  return hint;
}

void printErrorHint() {
  if (!errorHint().empty()) std::cerr << "qvt: hint: " << errorHint() << "\n";
  errorHint().clear();
}

}  // namespace

void setErrorHint(std::string hint) { errorHint() = std::move(hint); }

int runReporting(bool json, const std::function<int()>& body) {
  try {
    return body();
  } catch (const dbengine::EABSException& e) {
    std::cerr << "qvt: error " << e.code() << ": " << e.what() << "\n";
    printErrorHint();
    if (json) printJson({{"error", {{"code", e.code()}, {"message", e.what()}}}});
    return kExitBookError;
  } catch (const std::exception& e) {
    std::cerr << "qvt: " << e.what() << "\n";
    printErrorHint();
    if (json) printJson({{"error", {{"code", 0}, {"message", e.what()}}}});
    return kExitBookError;
  }
}

void printJson(const nlohmann::json& value) {
  // Invalid UTF-8 from a damaged book is replaced rather than aborting the output.
  std::cout << value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

}  // namespace qvt
