// The text read without keeping the items (ReadRVFText) against the text of the loaded document:
// the same units and the same ok flag for generated documents of every item kind, for the write
// side's content forms and for every cut of them, since search hits select text in the view by
// these positions.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bookbuilder/DocumentContent.h"
#include "richdoc/rvf/RVFText.h"
#include "rvfwriter/RvfWriter.h"
#include "tests/richdoc/rvf/RvfTestSupport.h"
#include "tests/richdoc/viewops/ViewFixtures.h"

namespace richdoc {
namespace {

// Both readings of `bytes` agree; returns the model's text for further checks.
std::u16string expectSameText(std::span<const uint8_t> bytes, const std::string& what) {
  RVFReadSettings settings;
  settings.TextOnly = true;
  const testing::Loaded model = testing::load(bytes, settings);
  const rvf::RVFText streamed = rvf::ReadRVFText(bytes);
  EXPECT_EQ(streamed.ok, model.result.ok) << what;
  EXPECT_EQ(streamed.text, model.text()) << what;
  return model.text();
}

// Every prefix cut at a spread of lengths, the whole stream included: damaged streams keep the
// same beginning either way.
void expectSameTextForCuts(const std::vector<uint8_t>& bytes, const std::string& what) {
  const size_t step = std::max<size_t>(1, bytes.size() / 97);
  for (size_t size = 0; size < bytes.size(); size += step)
    expectSameText(std::span(bytes).first(size), what + " cut at " + std::to_string(size));
  expectSameText(bytes, what);
}

TEST(RvfStreamedText, GeneratedDocumentsOfEveryItemKind) {
  for (uint32_t seed = 0; seed < 300; ++seed) {
    TRVStyle style = TRVStyle::readerInitialStyle();
    TRVRootData doc(&style);
    testing::GeneratedShape shape;
    shape.tabs = seed % 2 == 0;
    shape.maxTableDepth = static_cast<int>(seed % 4);
    testing::fillGenerated(doc, seed, shape);
    const std::vector<uint8_t> bytes = rvfwriter::writeDocumentStream(doc, style);
    expectSameText(bytes, "seed " + std::to_string(seed));
    if (seed % 10 == 0) expectSameTextForCuts(bytes, "seed " + std::to_string(seed));
  }
}

TEST(RvfStreamedText, ContentFormsOfTheWriteSide) {
  const char* contents[] = {
      R"(["plain paragraph", "", "second"])",
      R"([{"heading": "Heading", "level": 2}, {"p": [{"text": "bold", "bold": true}, " and ",
          {"text": "blue", "color": "#0000FF", "size": 14, "font": "Arial"}], "align": "center"}])",
      R"([{"list": ["one", ["two", "three"]]}, {"list": ["first", "second"], "numbered": true}])",
      R"([{"p": ["a", {"tab": true}, "b", {"lineBreak": true}, {"text": "web", "link": "https://example.org"},
          {"text": "here", "link": "#here"}]}, {"anchor": "here"}, {"line": true}, "after"])",
      R"([{"table": [["a", ["b"]], [{"content": ["c", {"list": ["d"]}]}, "e"]],
          "merge": [{"row": 0, "col": 0, "rows": 1, "cols": 2}]}, "below"])",
      R"([{"list": ["only a marker list"]}])",
  };
  for (const char* content : contents) {
    const std::vector<uint8_t> bytes =
        bookbuilder::BuildDocumentContent(nlohmann::json::parse(content), "", ".");
    expectSameTextForCuts(bytes, content);
  }
}

TEST(RvfStreamedText, StyleSheetsAndLineFormsOfHandWrittenStreams) {
  // 8-bit text in a Cyrillic style, Unicode text in an 8-bit style, hex lines, a continued
  // paragraph (-1) after a break, and a bad record that ends the load.
  TFontInfo cyrillic;
  cyrillic.Charset = 204;
  TFontInfo narrow;
  narrow.Unicode = false;
  rvfwriter::TextRecord continued;
  continued.paraNo = -1;
  rvfwriter::RvfWriter w;
  w.version();
  w.textStyles({cyrillic, narrow});
  w.ansiText({}, {"\xCF\xF0\xE8", "x"});
  rvfwriter::TextRecord narrowRecord;
  narrowRecord.styleNo = 1;
  w.text(narrowRecord, {u"\u0416\u00e9x"});
  w.text(continued, {u"hex\u0416"}, rvfwriter::TextForm::kHexUnicode);
  w.text(continued, {u"raw", u"second"}, rvfwriter::TextForm::kRawUnicode);
  std::vector<uint8_t> bytes = w.take();
  expectSameTextForCuts(bytes, "styled");
  const std::string damaged = "0 1 0 0 0 0\r\nnever\r\n-99 x\r\n";
  bytes.insert(bytes.end(), damaged.begin(), damaged.end());
  expectSameText(bytes, "damaged");
}

}  // namespace
}  // namespace richdoc
