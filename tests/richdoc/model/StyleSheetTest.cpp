// The reader's initial style sheet, default text style resolution and what counts as a jump.
#include <gtest/gtest.h>

#include "richdoc/model/ItemFactory.h"
#include "richdoc/model/TRVBulletItemInfo.h"
#include "richdoc/model/TRVGraphicItemInfo.h"
#include "richdoc/model/TRVLabelItemInfo.h"
#include "tests/richdoc/model/ModelFixtures.h"

namespace richdoc {
namespace {

// The sheet has six text styles and two paragraph styles, in twips. The loop checks that all text
// styles share the font name, SizeDouble and Unicode.
TEST(StyleSheet, ReaderInitialStyleSheet) {
  TRVStyle style = TRVStyle::readerInitialStyle();
  EXPECT_EQ(style.Units, TRVStyleUnits::rvstuTwips);
  ASSERT_EQ(style.TextStyles.size(), 6u);
  ASSERT_EQ(style.ParaStyles.size(), 2u);
  EXPECT_TRUE(style.ListStyles.empty());
  EXPECT_EQ(style.TextStyles[1].StyleName, "Heading");
  EXPECT_TRUE(style.TextStyles[1].Style.has(TFontStyle::fsBold));
  EXPECT_EQ(style.TextStyles[1].Color, kClBlue);
  EXPECT_EQ(style.TextStyles[3].Color, kClMaroon);
  EXPECT_TRUE(style.TextStyles[4].Jump);
  EXPECT_TRUE(style.TextStyles[5].Style.has(TFontStyle::fsUnderline));
  for (const auto& font : style.TextStyles) {
    EXPECT_EQ(font.SizeDouble, 20);
    EXPECT_TRUE(font.Unicode);
    EXPECT_EQ(font.FontName, "Arial");
  }
  EXPECT_EQ(style.ParaStyles[1].StyleName, "Centered");
  EXPECT_EQ(style.ParaStyles[1].Alignment, TRVAlignment::rvaCenter);
}

// The default marker takes the paragraph's DefStyleNo: paragraph 1 gives 4, and paragraph 0 gives
// 0. An explicit number wins over it. 6 is past the six styles (0 to 5), so it gives -1, and
// textStyleFor on an unknown number gives null.
TEST(StyleSheet, DefaultTextStyleResolvesThroughTheParagraph) {
  TRVStyle style = TRVStyle::readerInitialStyle();
  style.ParaStyles[1].DefStyleNo = 4;
  EXPECT_EQ(style.actualTextStyleNo(kDefaultTextStyleNo, 0), 0);
  EXPECT_EQ(style.actualTextStyleNo(kDefaultTextStyleNo, 1), 4);
  EXPECT_EQ(style.actualTextStyleNo(2, 1), 2);
  EXPECT_EQ(style.actualTextStyleNo(6, 0), -1);
  EXPECT_EQ(style.textStyleFor(99, 0), nullptr);
}

// Text and labels are jumps when their resolved text style is one: style 4, or the default marker
// resolved through paragraph 1 to style 5. Hot pictures and hotspots are jumps by kind; a plain
// picture is not.
TEST(StyleSheet, JumpsFollowTheTextStyleOrTheKind) {
  TRVStyle style = TRVStyle::readerInitialStyle();
  style.ParaStyles[1].DefStyleNo = 5;
  using enum TRVItemBoolProperty;
  TRVTextItemInfo plain(0), link(4), defaulted(kDefaultTextStyleNo);
  defaulted.ParaNo = 1;
  EXPECT_FALSE(plain.GetBoolValueEx(rvbpJump, style));
  EXPECT_TRUE(link.GetBoolValueEx(rvbpJump, style));
  EXPECT_TRUE(defaulted.GetBoolValueEx(rvbpJump, style));

  TRVLabelItemInfo label;
  label.FTextStyleNo = 5;
  EXPECT_TRUE(label.GetBoolValueEx(rvbpJump, style));
  TRVHotGraphicItemInfo hotPicture;
  TRVGraphicItemInfo picture;
  TRVHotspotItemInfo hotspot;
  EXPECT_TRUE(hotPicture.GetBoolValueEx(rvbpJump, style));
  EXPECT_FALSE(picture.GetBoolValueEx(rvbpJump, style));
  EXPECT_TRUE(hotspot.GetBoolValueEx(rvbpJump, style));
}

TEST(StyleSheet, ItemOptionRulesAndValidity) {
  TRVStyle style;
  TRVTextItemInfo text;
  text.ItemOptions = {TRVItemOption::rvioBR, TRVItemOption::rvioPageBreakBefore};
  // These options conflict: setting SameAsPrev clears BR and PageBreakBefore, and setting BR
  // clears SameAsPrev.
  text.setSameAsPrev(true);
  EXPECT_FALSE(text.ItemOptions.has(TRVItemOption::rvioBR));
  EXPECT_FALSE(text.ItemOptions.has(TRVItemOption::rvioPageBreakBefore));
  text.setBR(true);
  EXPECT_FALSE(text.ItemOptions.has(TRVItemOption::rvioSameAsPrev));

  auto table = createItemForKind(kind::kTable, &style);
  // A table ignores BR and reports full width.
  table->setBR(true);
  EXPECT_FALSE(table->ItemOptions.has(TRVItemOption::rvioBR));
  EXPECT_TRUE(table->GetBoolValue(TRVItemBoolProperty::rvbpFullWidth));

  TRVGraphicItemInfo picture;
  // A picture is valid only once it has an Image; aligning it rvvaRight makes it floating.
  EXPECT_FALSE(picture.GetBoolValue(TRVItemBoolProperty::rvbpValid));
  picture.Image = std::make_shared<TGraphic>();
  EXPECT_TRUE(picture.GetBoolValue(TRVItemBoolProperty::rvbpValid));
  picture.VAlign = TRVVAlign::rvvaRight;
  EXPECT_TRUE(picture.GetBoolValue(TRVItemBoolProperty::rvbpFloating));
  // Kinds that createItemForKind does not build give null rather than an item.
  EXPECT_EQ(createItemForKind(-7, &style), nullptr);
  EXPECT_EQ(createItemForKind(-13, &style), nullptr);
}

}  // namespace
}  // namespace richdoc
