// `qvt rvf PATH [--text | --json]`: loads one RVF document (a file, or - for stdin) into the
// reader's initial style sheet and prints it as loaded (before unused styles are dropped).
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

#include "base/text/Utf16.h"
#include "cli/CliSupport.h"
#include "cli/CommandRegistry.h"
#include "cli/RvfJson.h"
#include "richdoc/model/DocumentText.h"
#include "richdoc/rvf/RVFReader.h"
#include "richdoc/rvf/RVFText.h"

namespace {

struct RvfOptions {
  std::string path;
  bool text = false;
  bool json = false;
};

std::vector<uint8_t> readInput(const std::string& path) {
  if (path == "-") {
    std::cin >> std::noskipws;
    return {std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot open " + path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

int run(const RvfOptions& options) {
  std::vector<uint8_t> bytes = readInput(options.path);
  if (options.text) {
    std::cout << text::utf16ToUtf8(richdoc::rvf::ReadRVFText(bytes).text);
    return qvt::kExitOk;
  }
  richdoc::TRVStyle style = richdoc::TRVStyle::readerInitialStyle();
  richdoc::TRVRootData document(&style);
  richdoc::rvf::RVFLoadResult result = richdoc::rvf::LoadRVFFromStream(document, bytes);
  std::string text = text::utf16ToUtf8(richdoc::documentPlainText(document));

  if (options.json) {
    nlohmann::json warnings = nlohmann::json::array();
    for (size_t i = 0; i < richdoc::enumCount<richdoc::TRVFWarning>(); ++i) {
      if (result.warnings.has(static_cast<richdoc::TRVFWarning>(i)))
        warnings.push_back(std::string(richdoc::EnumInfo<richdoc::TRVFWarning>::names[i]));
    }
    nlohmann::json out = {{"ok", result.ok}, {"warnings", warnings}};
    out.update(qvt::styleSheetJson(style));
    out["items"] = qvt::itemsJson(document);
    out["endCheckpoint"] = qvt::checkpointJson(document.EndCheckpoint.get());
    out["background"] = {{"Color", document.Color},
                         {"Style", std::string(richdoc::enumName(document.Background.Style))}};
    out["docProperties"] = document.DocProperties;
    out["text"] = text;
    qvt::printJson(out);
    return qvt::kExitOk;
  }
  std::cout << (result.ok ? "ok" : "incomplete") << ": " << document.ItemCount() << " items, "
            << style.TextStyles.size() << " text styles, " << style.ParaStyles.size() << " paragraph styles, "
            << style.ListStyles.size() << " list styles\n";
  return qvt::kExitOk;
}

qvt::RegisterCommand rvf(
    "rvf", "Read an RVF document and print its text or its model as JSON", [](CLI::App& command) {
      auto options = std::make_shared<RvfOptions>();
      command.add_option("PATH", options->path, "RVF file, or - for standard input")->required();
      auto* text = command.add_flag("--text", options->text, "Print the plain text (UTF-8)");
      auto* json = command.add_flag("--json", options->json, "Print the loaded model as JSON");
      text->excludes(json);
      return [options] { return qvt::runReporting(options->json, [options] { return run(*options); }); };
    });

}  // namespace
