// DeleteUnusedStyles: what is kept (standard, used, reachable), and that every reference is
// renumbered consistently, inside cells too.
#include <gtest/gtest.h>

#include "richdoc/model/DeleteUnusedStyles.h"
#include "richdoc/model/TCustomRVNoteItemInfo.h"
#include "tests/richdoc/model/ModelFixtures.h"

namespace richdoc {
namespace {

using testing::addText;

// Six text styles named T0..T5 and two paragraph styles P0, P1, none standard, no references.
TRVStyle nonStandardSheet() {
  TRVStyle style;
  for (int i = 0; i < 6; ++i) {
    TFontInfo font;
    font.StyleName = "T" + std::to_string(i);
    // No style is standard, so in these tests a style survives only by being used or referenced.
    font.Standard = false;
    style.TextStyles.push_back(font);
  }
  for (int i = 0; i < 2; ++i) {
    TParaInfo para;
    para.StyleName = "P" + std::to_string(i);
    para.Standard = false;
    style.ParaStyles.push_back(para);
  }
  return style;
}

// The item uses text style 3 and paragraph style 0. Of the six text styles only T3 survives, and
// the item's 3 becomes 0.
TEST(DeleteUnusedStyles, KeepsOnlyTheUsedStylesAndRenumbersTheItem) {
  TRVStyle style = nonStandardSheet();
  TRVRootData doc(&style);
  addText(doc, u"x", 3, 0);
  DeleteUnusedStyles(doc, style, true, true, true);
  ASSERT_EQ(style.TextStyles.size(), 1u);
  EXPECT_EQ(style.TextStyles[0].StyleName, "T3");
  ASSERT_EQ(style.ParaStyles.size(), 1u);
  EXPECT_EQ(doc.GetItem(0).StyleNo, 0);
  EXPECT_EQ(doc.GetItem(0).ParaNo, 0);
}

TEST(DeleteUnusedStyles, StandardStylesSurviveAndTablesNotTakingPartStay) {
  TRVStyle style = nonStandardSheet();
  // T1 is kept only because it is standard. Kept styles keep their order, so T1 is 0, T4 is 1, and
  // the item's 4 becomes 1.
  style.TextStyles[1].Standard = true;
  TRVRootData doc(&style);
  addText(doc, u"x", 4, 1);
  // With the second flag false the paragraph styles are left as they are, so the item's ParaNo
  // stays 1.
  DeleteUnusedStyles(doc, style, true, false, true);
  ASSERT_EQ(style.TextStyles.size(), 2u);
  EXPECT_EQ(style.TextStyles[0].StyleName, "T1");
  EXPECT_EQ(style.TextStyles[1].StyleName, "T4");
  EXPECT_EQ(style.ParaStyles.size(), 2u);  // not taking part
  EXPECT_EQ(doc.GetItem(0).StyleNo, 1);
  EXPECT_EQ(doc.GetItem(0).ParaNo, 1);
}

// The chain: the item's default marker keeps paragraph style 0, whose DefStyleNo keeps T5, whose
// BaseStyleNo keeps T2. Kept text styles {2, 5} become {0, 1}, so BaseStyleNo 2 becomes 0 and
// DefStyleNo 5 becomes 1. NextParaNo 7 (there are only two paragraph styles) and NextStyleNo 99
// point nowhere, so both become -1.
TEST(DeleteUnusedStyles, FollowsReferencesAndResetsInvalidOnes) {
  TRVStyle style = nonStandardSheet();
  style.ParaStyles[0].NextParaNo = 7;    // beyond the table
  style.ParaStyles[0].DefStyleNo = 5;    // keeps text style 5
  style.TextStyles[5].BaseStyleNo = 2;   // keeps text style 2
  style.TextStyles[2].NextStyleNo = 99;  // invalid: reset
  TRVRootData doc(&style);
  addText(doc, u"x", kDefaultTextStyleNo, 0);
  DeleteUnusedStyles(doc, style, true, true, true);
  ASSERT_EQ(style.ParaStyles.size(), 1u);
  EXPECT_EQ(style.ParaStyles[0].NextParaNo, -1);
  ASSERT_EQ(style.TextStyles.size(), 2u);
  EXPECT_EQ(style.TextStyles[0].StyleName, "T2");
  EXPECT_EQ(style.TextStyles[0].NextStyleNo, -1);
  EXPECT_EQ(style.TextStyles[1].StyleName, "T5");
  EXPECT_EQ(style.TextStyles[1].BaseStyleNo, 0);
  EXPECT_EQ(style.ParaStyles[0].DefStyleNo, 1);
  EXPECT_EQ(doc.GetItem(0).StyleNo, kDefaultTextStyleNo);  // stays the default marker
}

TEST(DeleteUnusedStyles, RenumbersInsideCellsNotesAndItemStyles) {
  TRVStyle style = nonStandardSheet();
  style.ListStyles.resize(3);
  for (auto& list : style.ListStyles) list.Standard = false;
  // No item uses text style 4; DefUnicodeStyle alone keeps it.
  style.DefUnicodeStyle = 4;
  TRVRootData doc(&style);

  auto table = std::make_unique<TRVTableItemInfo>(&style);
  table->reset(1, 1);
  table->ParaNo = 1;
  // Clear so that the text added next is the cell's item 0, the one read back below.
  table->Cells(0, 0)->Clear();
  addText(*table->Cells(0, 0), u"cell", 5, 1);
  doc.addItem(std::move(table));
  auto tab = std::make_unique<TRVTabItemInfo>();
  tab->FTextStyleNo = 3;
  tab->ParaNo = 1;
  doc.addItem(std::move(tab));
  auto marker = std::make_unique<TRVMarkerItemInfo>();
  marker->ListNo = 2;
  marker->ParaNo = 1;
  doc.addItem(std::move(marker));
  auto note = std::make_unique<TRVFootnoteItemInfo>(&style);
  note->FTextStyleNo = 3;
  note->ParaNo = 1;
  addText(*note->FDocument, u"note", 1, 1);
  doc.addItem(std::move(note));

  // Kept text styles {1, 3, 4, 5} become {0, 1, 2, 3}. So the cell's 5 becomes 3, the tab's and
  // note mark's 3 become 1, the note text's 1 becomes 0, and DefUnicodeStyle 4 becomes 2. Every
  // item and cell uses paragraph style 1, so it alone remains, as 0. The marker's list 2 alone
  // remains, also as 0.
  DeleteUnusedStyles(doc, style, true, true, true);
  // Used text styles: 1 (note text), 3 (tab, note mark), 4 (DefUnicodeStyle), 5 (cell).
  ASSERT_EQ(style.TextStyles.size(), 4u);
  EXPECT_EQ(style.DefUnicodeStyle, 2);
  ASSERT_EQ(style.ParaStyles.size(), 1u);
  ASSERT_EQ(style.ListStyles.size(), 1u);
  const auto& cellItem = static_cast<TRVTableItemInfo&>(doc.GetItem(0)).Cells(0, 0)->GetItem(0);
  EXPECT_EQ(cellItem.StyleNo, 3);
  EXPECT_EQ(cellItem.ParaNo, 0);
  EXPECT_EQ(doc.GetItem(1).associatedTextStyleNo(), 1);
  EXPECT_EQ(static_cast<TRVMarkerItemInfo&>(doc.GetItem(2)).ListNo, 0);
  auto& noteItem = static_cast<TRVFootnoteItemInfo&>(doc.GetItem(3));
  EXPECT_EQ(noteItem.FTextStyleNo, 1);
  EXPECT_EQ(noteItem.FDocument->GetItem(0).StyleNo, 0);
}

// 40 is past the six text styles, so DefUnicodeStyle is reset to -1 rather than kept.
TEST(DeleteUnusedStyles, InvalidDefUnicodeStyleBecomesNone) {
  TRVStyle style = nonStandardSheet();
  style.DefUnicodeStyle = 40;
  TRVRootData doc(&style);
  addText(doc, u"x", 0, 0);
  DeleteUnusedStyles(doc, style, true, true, true);
  EXPECT_EQ(style.DefUnicodeStyle, -1);
}

}  // namespace
}  // namespace richdoc
