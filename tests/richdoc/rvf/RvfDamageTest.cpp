// Damaged streams: every truncation keeps a prefix of the document and reports false unless it
// ends on a record boundary; nesting and stalled lines are bounded.
#include <gtest/gtest.h>

#include "richdoc/model/TCustomRVNoteItemInfo.h"
#include "richdoc/model/TRVTableItemInfo.h"
#include "rvfwriter/RvfWriter.h"
#include "tests/richdoc/rvf/RvfTestSupport.h"

namespace richdoc {
namespace {

using testing::load;

std::vector<uint8_t> sampleDocument() {
  TRVStyle style = TRVStyle::readerInitialStyle();
  TRVRootData doc(&style);
  const char16_t* texts[] = {u"first paragraph", u"second", u"third line"};
  for (const char16_t* text : texts) {
    auto item = std::make_unique<TRVTextItemInfo>(0);
    item->ItemText = text;
    doc.addItem(std::move(item));
  }
  auto table = std::make_unique<TRVTableItemInfo>(&style);
  table->reset(1, 2);
  table->Cells(0, 1)->GetItem(0).ItemText = u"cell";
  doc.addItem(std::move(table));
  auto last = std::make_unique<TRVTextItemInfo>(1);
  last->ItemText = u"last";
  doc.addItem(std::move(last));
  return rvfwriter::writeDocumentStream(doc, style);
}

TEST(RvfDamage, EveryTruncationKeepsAPrefixOfTheDocument) {
  const std::vector<uint8_t> full = sampleDocument();
  auto complete = load(full);
  ASSERT_TRUE(complete.result.ok);
  const std::u16string fullText = complete.text();
  size_t completeLoads = 0;
  for (size_t length = 0; length < full.size(); ++length) {
    auto l = load(std::span(full.data(), length));
    const std::u16string text = l.text();
    // Text items are inserted line by line, so the last one may be cut; all else is a prefix.
    ASSERT_LE(text.size(), fullText.size()) << length;
    EXPECT_EQ(fullText.compare(0, text.size(), text), 0) << length;
    if (l.result.ok) ++completeLoads;
  }
  // Only cuts at record boundaries read completely: far fewer than the cuts tried.
  EXPECT_LT(completeLoads, full.size() / 4);
}

TEST(RvfDamage, CorruptingEachByteNeverThrowsOrCrashes) {
  std::vector<uint8_t> bytes = sampleDocument();
  for (size_t i = 0; i < bytes.size(); ++i) {
    for (uint8_t value : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{'"'}, uint8_t{'9'}}) {
      std::vector<uint8_t> damaged = bytes;
      damaged[i] = value;
      auto l = load(damaged);
      EXPECT_LE(l.count(), damaged.size());  // no item without input behind it
    }
  }
}

TEST(RvfDamage, NestingIsBounded) {
  // A footnote inside a footnote inside ... deeper than any document needs.
  TRVStyle style = TRVStyle::readerInitialStyle();
  auto root = std::make_unique<TRVRootData>(&style);
  TCustomRVData* level = root.get();
  for (int i = 0; i < rvf::kMaxDocumentNesting + 5; ++i) {
    auto& note =
        static_cast<TRVFootnoteItemInfo&>(level->addItem(std::make_unique<TRVFootnoteItemInfo>(&style)));
    level = note.FDocument.get();
  }
  auto deep = load(rvfwriter::writeDocumentStream(*root, style));
  EXPECT_FALSE(deep.result.ok);

  TRVRootData shallow(&style);
  TCustomRVData* inner = &shallow;
  for (int i = 0; i < 3; ++i) {
    auto& note =
        static_cast<TRVFootnoteItemInfo&>(inner->addItem(std::make_unique<TRVFootnoteItemInfo>(&style)));
    inner = note.FDocument.get();
  }
  EXPECT_TRUE(load(rvfwriter::writeDocumentStream(shallow, style)).result.ok);
}

TEST(RvfDamage, StalledLinesDoNotTurnAHugeCountIntoItems) {
  std::string stream = "-8 1 3 1\r\n0 2000000000 0 0 0 0\r\n";
  stream += std::string("x\0", 2);
  auto l = load(stream);
  EXPECT_FALSE(l.result.ok);
  EXPECT_LT(l.count(), 2000u);
}

TEST(RvfDamage, BinaryChunksBeyondTheBufferFail) {
  rvfwriter::RvfWriter w;
  w.version();
  w.text({}, {u"kept"});
  w.line("-9 2 0 0 2 0 1");
  w.line("Styles");
  w.raw(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0x7F, 14, 0});
  auto l = load(w.bytes());
  EXPECT_FALSE(l.result.ok);
  EXPECT_EQ(l.text(), u"kept");
}

TEST(RvfDamage, EmptyStreamIsAnEmptyDocument) {
  auto l = load(std::string_view{});
  EXPECT_TRUE(l.result.ok);
  EXPECT_EQ(l.count(), 0u);
}

}  // namespace
}  // namespace richdoc
