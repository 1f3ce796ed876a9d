// Fuzzes the RVF reader on arbitrary bytes: loading must never throw, crash or read out of
// bounds, what it leaves must be walkable by the model's text functions and style cleanup, and
// the text read without keeping the items must be the loaded document's.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>

#include "bookbuilder/DocumentContent.h"
#include "fuzz/support/FuzzSeeds.h"
#include "richdoc/model/DeleteUnusedStyles.h"
#include "richdoc/model/DocumentText.h"
#include "richdoc/model/TRVStyle.h"
#include "richdoc/rvf/RVFReader.h"
#include "richdoc/rvf/RVFText.h"

// Documents of every item kind the write side makes: styled text, headings, lists, tabs, links,
// anchors, breaks and tables.
QV_FUZZ_SEEDS(([] {
  qvfuzz::Seeds seeds;
  const char* contents[] = {
      R"(["plain paragraph"])",
      R"([{"heading": "Heading", "level": 2}, {"p": [{"text": "bold", "bold": true}, " and ",
          {"text": "blue", "color": "#0000FF", "size": 14, "font": "Arial"}], "align": "center"}])",
      R"([{"list": ["one", ["two"]]}, {"list": ["first", "second"], "numbered": true}])",
      R"([{"p": ["a", {"tab": true}, "b", {"lineBreak": true}, {"text": "web", "link": "https://example.org"},
          {"text": "here", "link": "#here"}]}, {"anchor": "here"}, {"line": true}, "after"])",
      R"([{"table": [["a", ["b"]], [{"content": ["c", {"list": ["d"]}]}, "e"]],
          "merge": [{"row": 0, "col": 0, "rows": 1, "cols": 2}]}])",
  };

  int n = 0;
  for (const char* content : contents) {
    try {
      seeds.add("document" + std::to_string(n),
                bookbuilder::BuildDocumentContent(nlohmann::json::parse(content), "", "."));
    } catch (const std::exception&) {
      // A form the writer does not know any more: the other seeds still go out.
    }
    ++n;
  }
  return seeds;
}))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  richdoc::TRVStyle style = richdoc::TRVStyle::readerInitialStyle();
  richdoc::TRVRootData document(&style);
  richdoc::rvf::LoadRVFFromStream(document, std::span(data, size));
  std::u16string text = richdoc::documentPlainText(document);
  if (static_cast<int64_t>(text.size()) != richdoc::documentLinearLength(document)) __builtin_trap();
  richdoc::locateLinearPosition(document, static_cast<int64_t>(text.size() / 2));
  // The text read without keeping the items is the loaded document's text, damaged or not.
  richdoc::RVFReadSettings textOnly;
  textOnly.TextOnly = true;
  richdoc::TRVRootData textOnlyDocument(&style);
  const richdoc::rvf::RVFLoadResult textOnlyLoad =
      richdoc::rvf::LoadRVFFromStream(textOnlyDocument, std::span(data, size), textOnly);
  const richdoc::rvf::RVFText streamed = richdoc::rvf::ReadRVFText(std::span(data, size));
  if (streamed.ok != textOnlyLoad.ok || streamed.text != richdoc::documentPlainText(textOnlyDocument))
    __builtin_trap();
  richdoc::DeleteUnusedStyles(document, style, true, true, true);
  return 0;
}
