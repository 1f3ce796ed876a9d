// Linear positions and the plain-text form: one break unit per line start (not before the
// main document's first item, always before a cell's), tabs, objects and tables.
#include <gtest/gtest.h>

#include "richdoc/model/DocumentText.h"
#include "richdoc/model/TRVBreakItemInfo.h"
#include "tests/richdoc/model/ModelFixtures.h"

namespace richdoc {
namespace {

using testing::addText;
using enum TRVItemOption;

// `style` is declared before `doc`, so it is built first and outlives the document that points to
// it.
class DocumentTextTest : public ::testing::Test {
 protected:
  TRVStyle style = TRVStyle::readerInitialStyle();
  TRVRootData doc{&style};
};

TEST_F(DocumentTextTest, EmptyDocumentHasNoText) {
  EXPECT_EQ(documentPlainText(doc), u"");
  EXPECT_EQ(documentLinearLength(doc), 0);
  // An empty document has no position to locate: even position 0 gives a null document.
  EXPECT_EQ(locateLinearPosition(doc, 0).document, nullptr);
}

TEST_F(DocumentTextTest, ParagraphsLinesAndObjects) {
  addText(doc, u"Hello");
  addText(doc, u" world", 1, 0, {rvioSameAsPrev});
  addText(doc, u"line", 0, 0, {rvioBR});
  doc.addItem(std::make_unique<TRVTabItemInfo>()).setSameAsPrev(true);
  doc.addItem(std::make_unique<TRVBreakItemInfo>());
  addText(doc, u"end");

  // Trace: "Hello" (0-4) and " world" share a line, so there is no break between them. The rvioBR
  // item starts a line: break at 11, "line" at 12. The tab shares that line. The break item starts
  // a line at 17 and is written as a space at 18. "end" starts a paragraph: break at 19, text at
  // 20. The total is 23, and an item's position is that of its first character, after its break.
  EXPECT_EQ(documentPlainText(doc), u"Hello world\rline\t\r \rend");
  EXPECT_EQ(documentLinearLength(doc), 23);
  EXPECT_EQ(linearPositionOfItem(doc, 0), 0);
  EXPECT_EQ(linearPositionOfItem(doc, 1), 5);
  EXPECT_EQ(linearPositionOfItem(doc, 2), 12);
  EXPECT_EQ(linearPositionOfItem(doc, 5), 20);
}

// Item 0's rvioSameAsPrev has nothing to join, and no break comes before it.
TEST_F(DocumentTextTest, FirstItemWithSameAsPrevStillStartsTheDocument) {
  addText(doc, u"a", 0, 0, {rvioSameAsPrev});
  addText(doc, u"b");
  EXPECT_EQ(documentPlainText(doc), u"a\rb");
}

TEST_F(DocumentTextTest, TableCountsEachCellWithItsBreakAndOneClosingBreak) {
  addText(doc, u"before");
  auto table = std::make_unique<TRVTableItemInfo>(&style);
  table->reset(2, 2);
  testing::setCellText(*table, 0, 0, u"A");
  testing::setCellText(*table, 0, 1, u"B");
  testing::setCellText(*table, 1, 1, u"D");  // cell (1,0) keeps its empty item
  auto& cellA = *table->Cells(0, 0);
  addText(cellA, u"A2");  // a second paragraph inside a cell
  doc.addItem(std::move(table));
  addText(doc, u"after");

  // The breaks, in order: the table's line start; one per cell paragraph in row order (A, A2, B,
  // the empty cell (1,0), D); one closing the table; then the line start of "after". So "after"
  // begins at 19 = 24 - 5.
  const std::u16string expected = u"before\r\rA\rA2\rB\r\rD\r\rafter";
  EXPECT_EQ(documentPlainText(doc), expected);
  EXPECT_EQ(documentLinearLength(doc), static_cast<int64_t>(expected.size()));
  EXPECT_EQ(linearPositionOfItem(doc, 2), static_cast<int64_t>(expected.size() - 5));

  // Position of "D": inside cell (1,1).
  auto location = locateLinearPosition(doc, static_cast<int64_t>(expected.find(u'D')));
  const auto& tableItem = static_cast<const TRVTableItemInfo&>(doc.GetItem(1));
  EXPECT_EQ(location.document, tableItem.Cells(1, 1));
  EXPECT_EQ(location.itemNo, 0u);
  EXPECT_EQ(location.offset, 0);
  // Position of the second "A" of "A2".
  location = locateLinearPosition(doc, static_cast<int64_t>(expected.find(u"A2")) + 1);
  EXPECT_EQ(location.document, tableItem.Cells(0, 0));
  EXPECT_EQ(location.itemNo, 1u);
  EXPECT_EQ(location.offset, 1);
}

TEST_F(DocumentTextTest, MergedCellsAreCountedOnce) {
  auto table = std::make_unique<TRVTableItemInfo>(&style);
  table->reset(2, 2);
  ASSERT_TRUE(table->mergeCell(0, 0, 2, 1));
  EXPECT_EQ(table->Cells(0, 1), nullptr);
  EXPECT_EQ(table->subDocumentCount(), 3u);
  doc.addItem(std::move(table));
  // Three cell breaks plus the closing one. The table is the document's first item, so it has no
  // line-start break.
  EXPECT_EQ(documentPlainText(doc), u"\r\r\r\r");
}

TEST_F(DocumentTextTest, LocateEveryPositionOfPlainTextAgrees) {
  addText(doc, u"ab");
  addText(doc, u"cd", 0, 0, {rvioSameAsPrev});
  addText(doc, u"ef");
  std::u16string text = documentPlainText(doc);
  for (int64_t position = 0; position < static_cast<int64_t>(text.size()); ++position) {
    auto location = locateLinearPosition(doc, position);
    ASSERT_NE(location.document, nullptr);
    if (text[position] == u'\r') {
      EXPECT_EQ(location.offset, 0) << position;  // a break belongs to the start of the next item
      continue;
    }
    const auto& item = location.document->GetItem(location.itemNo);
    EXPECT_EQ(item.ItemText[location.offset], text[position]) << position;
  }
}

}  // namespace
}  // namespace richdoc
