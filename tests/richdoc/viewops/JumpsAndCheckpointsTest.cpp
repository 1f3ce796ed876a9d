// Jump numbers in document order, cells after the items before their table; anchors found in
// item order with cells descended row by row.
#include <gtest/gtest.h>

#include "richdoc/viewops/CheckpointLookup.h"
#include "richdoc/viewops/JumpNumbering.h"
#include "tests/richdoc/viewops/ViewFixtures.h"

namespace richdoc {
namespace {

using namespace testing;

// Expected numbering: before 0, the cell links 1 and 2 in row order, after 3 and the hot picture
// 4, while the plain text item keeps -1.
TEST(JumpNumbering, LinksBeforeInsideAndAfterATable) {
  TRVStyle style = viewStyle();
  TRVRootData doc(&style);
  text(doc, u"see ");
  TCustomRVItemInfo& before = link(doc, u"before", "#a");
  TRVTableItemInfo& grid = table(doc, 2, 2);
  TCustomRVItemInfo& first = link(cell(grid, 0, 1), u"one", "#b");
  TCustomRVItemInfo& second = link(cell(grid, 1, 0), u"two", "#c");
  TCustomRVItemInfo& after = link(doc, u"after", "#d", {});
  auto hot = std::make_unique<TRVHotGraphicItemInfo>();
  hot->ItemOptions = sameLine();
  TCustomRVItemInfo& hotPicture = doc.addItem(std::move(hot));

  LinearIndex index(doc);
  JumpNumbering jumps;
  // build writes each JumpID into the items themselves, which is why the checks read them through
  // the item references.
  jumps.build(index, style);
  EXPECT_EQ(before.JumpID, 0);
  EXPECT_EQ(first.JumpID, 1);
  EXPECT_EQ(second.JumpID, 2);
  EXPECT_EQ(after.JumpID, 3);
  EXPECT_EQ(hotPicture.JumpID, 4);
  EXPECT_EQ(doc.GetItem(0).JumpID, -1);
  ASSERT_EQ(jumps.count(), 5);
  // entryOf turns jump number 2 into the index entry inside cell (1,0); a number equal to the
  // count, or a negative one, gives -1.
  EXPECT_EQ(index[size_t(jumps.entryOf(2))].document, &cell(grid, 1, 0));
  EXPECT_EQ(jumps.entryOf(5), -1);
  EXPECT_EQ(jumps.entryOf(-1), -1);
}

TEST(CheckpointLookup, FindsAnchorsInItemOrderIncludingCells) {
  TRVStyle style = viewStyle();
  TRVRootData doc(&style);
  anchor(text(doc, u"top"), "top");
  TRVTableItemInfo& grid = table(doc, 2, 1);
  anchor(cell(grid, 1, 0).GetItem(0), "cell");
  // "twice" is set in cell (0,0) and again on the later "tail" item; the lookup is expected to
  // return the cell one, which comes first in item order.
  anchor(cell(grid, 0, 0).GetItem(0), "twice");
  anchor(text(doc, u"tail"), "twice");
  // The end checkpoint belongs to no item, so the lookup reports it through atEnd.
  doc.EndCheckpoint = std::make_unique<TRVCPInfo>();
  doc.EndCheckpoint->Name = "end";
  LinearIndex index(doc);

  struct Case {
    const char* name;
    const TCustomRVData* document;
    size_t itemNo;
  };
  for (const Case& c :
       {Case{"top", &doc, 0}, Case{"cell", &cell(grid, 1, 0), 0}, Case{"twice", &cell(grid, 0, 0), 0}}) {
    SCOPED_TRACE(c.name);
    CheckpointLocation found = findCheckpoint(index, doc, c.name);
    ASSERT_GE(found.entry, 0);
    EXPECT_EQ(index[size_t(found.entry)].document, c.document);
    EXPECT_EQ(index[size_t(found.entry)].itemNo, c.itemNo);
  }
  EXPECT_TRUE(findCheckpoint(index, doc, "end").atEnd);
  EXPECT_FALSE(findCheckpoint(index, doc, "Top").found());  // names compare exactly
  // An empty name is not found either.
  EXPECT_FALSE(findCheckpoint(index, doc, "").found());
}

}  // namespace
}  // namespace richdoc
