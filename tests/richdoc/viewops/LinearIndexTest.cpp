// The linear index must agree with the plain text unit for unit (the search reads the plain
// text, the view selects by the index), on documents with tables, pictures, breaks, tabs and
// empty paragraphs, nested tables included.
#include <gtest/gtest.h>

#include "richdoc/model/DocumentText.h"
#include "richdoc/viewops/LinearIndex.h"
#include "tests/richdoc/viewops/ViewFixtures.h"

namespace richdoc {
namespace {

using namespace testing;

// A document with one of everything the count distinguishes.
void fillMixed(TRVRootData& doc) {
  text(doc, u"First");
  tab(doc);
  text(doc, u"after tab", 0, sameLine());
  text(doc, u"");  // empty paragraph
  picture(doc);
  text(doc, u"line", 0, lineBreak());
  breakLine(doc);
  TRVTableItemInfo& grid = table(doc, 2, 2);
  TRVTableItemInfo& inner = table(cell(grid, 1, 1), 1, 2);
  text(cell(inner, 0, 1), u"deep", 0, sameLine());
  text(doc, u"Last");
}

void checkAgainstPlainText(TRVRootData& doc) {
  const std::u16string plain = documentPlainText(doc);
  LinearIndex index(doc);
  ASSERT_EQ(index.length(), int64_t(plain.size()));
  ASSERT_EQ(index.length(), documentLinearLength(doc));
  for (size_t i = 0; i < index.size(); ++i) {
    const IndexedItem& entry = index[i];
    SCOPED_TRACE(i);
    if (entry.lineBreak >= 0) {
      EXPECT_EQ(plain[size_t(entry.lineBreak)], u'\r');
    }
    if (entry.item->isText()) {
      EXPECT_EQ(plain.substr(size_t(entry.start), size_t(entry.length)), entry.item->ItemText);
    } else if (entry.item->StyleNo == kind::kTab) {
      EXPECT_EQ(plain[size_t(entry.start)], u'\t');
    } else if (entry.item->StyleNo == kind::kTable) {
      EXPECT_EQ(plain[size_t(entry.end() - 1)], u'\r');
    } else {
      EXPECT_EQ(plain[size_t(entry.start)], u' ');
    }
    // The model's own locator finds the same item.
    if (entry.item->StyleNo != kind::kTable && entry.length > 0) {
      LinearLocation location = locateLinearPosition(doc, entry.start);
      EXPECT_EQ(location.document, entry.document);
      EXPECT_EQ(location.itemNo, entry.itemNo);
    }
  }
}

TEST(LinearIndex, AgreesWithThePlainTextOnAMixedDocument) {
  TRVStyle style = viewStyle();
  TRVRootData doc(&style);
  fillMixed(doc);
  checkAgainstPlainText(doc);
}

TEST(LinearIndex, AgreesWithThePlainTextOnGeneratedDocuments) {
  // Deterministic pseudo-random documents: every item kind, table nesting up to three levels.
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    TRVStyle style = viewStyle();
    TRVRootData doc(&style);
    GeneratedShape shape;
    shape.maxItems = 8;
    shape.maxTableDepth = 3;
    shape.tabs = false;
    shape.word = u"word";
    fillGenerated(doc, seed, shape);
    SCOPED_TRACE(seed);
    checkAgainstPlainText(doc);
  }
}

TEST(LinearIndex, EntryAtGivesTheItemAfterABreakAndTheTableForItsClosingUnit) {
  TRVStyle style = viewStyle();
  TRVRootData doc(&style);
  text(doc, u"ab");                           // 0..2
  TRVTableItemInfo& grid = table(doc, 1, 1);  // break at 2, cell CR at 3, "r0c0" 4..8, closing 8
  text(doc, u"z");                            // break at 9, "z" at 10
  LinearIndex index(doc);
  EXPECT_EQ(index.entryAt(0), 0);
  EXPECT_EQ(index.entryAt(1), 0);
  EXPECT_EQ(index.entryAt(2), 1);  // the table's line-break unit belongs to the table
  EXPECT_EQ(index[size_t(index.entryAt(3))].document, &cell(grid, 0, 0));
  // The end of the cell's text (a caret there stays in the cell), then the table's closing unit.
  EXPECT_EQ(index[size_t(index.entryAt(8))].document, &cell(grid, 0, 0));
  EXPECT_EQ(index.entryAt(9), 3);  // the break before "z" belongs to "z"
  EXPECT_EQ(index.entryAt(10), 3);
  EXPECT_EQ(index.topLevelEntryAt(5), 1);
  EXPECT_EQ(index.entryAt(1000), 3);
  EXPECT_EQ(LinearIndex().entryAt(0), -1);
}

}  // namespace
}  // namespace richdoc
