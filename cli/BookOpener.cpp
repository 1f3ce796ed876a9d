// Opening a book for qvt commands.
#include "cli/BookOpener.h"

#include <memory>

#include "cli/CliSupport.h"
#include "cli/PasswordSource.h"
#include "dbengine/base/EABSException.h"

namespace qvt {
namespace {

// The engine's "Cannot open database - incorrect password".
constexpr int kIncorrectPassword = 30445;

}  // namespace

void addBookOptions(CLI::App& command, BookOptions& options) {
  command.add_option("FILE", options.file, "Notes book or reader program carrying one")->required();
  command.add_option("--password-file", options.passwordFile, "Read the file access password from this file");
}

std::unique_ptr<dbengine::TABSDatabase> openBook(const BookOptions& options) {
  auto database = std::make_unique<dbengine::TABSDatabase>();
  database->DatabaseFileName = options.file;
  database->ReadOnly = true;
  database->Exclusive = true;
  database->MultiUser = false;
  database->SilentMode = true;
  database->MaxConnections = 2;
  if (!options.passwordFile.empty()) {
    // The file's password is the only one tried: a wrong one fails with 30445, no prompt.
    SecretText password = readPasswordFile(options.passwordFile);
    database->Password.assign(password.view());
  }
  // Shared with the prompt, which the engine may keep after this function returns.
  auto passwordGiven = std::make_shared<bool>(!options.passwordFile.empty());
  if (!*passwordGiven) {
    database->OnPassword = [passwordGiven](dbengine::TABSDatabase& sender, bool& carryOn) {
      std::optional<SecretText> typed = askPasswordAtTerminal();
      carryOn = typed.has_value();
      if (!carryOn) return;
      *passwordGiven = true;
      wipeText(sender.Password);
      sender.Password.assign(typed->view());
    };
  }
  try {
    database->Open();
  } catch (const dbengine::EABSException& e) {
    wipeText(database->Password);
    if (e.code() == kIncorrectPassword && !*passwordGiven) {
      setErrorHint("the book is protected by a password; give it with --password-file PATH");
    }
    throw;
  } catch (...) {
    wipeText(database->Password);
    throw;
  }
  // The connection is made; the engine keeps what it needs, so qvt's copy goes.
  wipeText(database->Password);
  return database;
}

}  // namespace qvt
