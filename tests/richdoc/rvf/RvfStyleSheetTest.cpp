// Style-sheet records: collections replace the sheet's tables, in binary or hexadecimal form,
// with unit conversion and the stream-only property names.
#include <gtest/gtest.h>

#include "rvfwriter/PropertyStreamWriter.h"
#include "rvfwriter/RvfWriter.h"
#include "tests/richdoc/rvf/RvfTestSupport.h"

namespace richdoc {
namespace {

using testing::load;

// Two text styles for the sheet tests: a plain one, and a jump style with colour, bold, dashed
// underline and a character spacing of 2 that the reader converts from pixels.
std::vector<TFontInfo> sampleFonts() {
  TFontInfo normal;
  normal.StyleName = "Body";
  TFontInfo link;
  link.StyleName = "Link";
  link.Jump = true;
  link.Color = kClBlue;
  link.Style = {TFontStyle::fsUnderline, TFontStyle::fsBold};
  link.UnderlineType = TRVUnderlineType::rvutDashed;
  link.CharSpacing = 2;
  return {normal, link};
}

TEST(RvfStyleSheet, TablesAreReplacedInBothForms) {
  // The same sheet is written once in binary form and once in hexadecimal form, and both must read
  // back alike.
  for (bool binary : {true, false}) {
    TParaInfo para;
    para.StyleName = "Indented";
    para.LeftIndent = 20;  // pixels: no units record
    para.Tabs = {{TRVTabAlign::rvtaRight, 40, "."}};
    para.Border.Style = TRVBorderStyle::rvbDouble;
    para.Border.VisibleBorders.Top = false;
    TRVListInfo list;
    list.StyleName = "Bullets";
    list.Levels.resize(2);
    list.Levels[1].ListType = TRVListType::rvlstDecimal;
    list.Levels[1].FormatString = u"%1.";
    rvfwriter::RvfWriter w;
    w.version();
    w.textStyles(sampleFonts(), binary);
    w.paraStyles({para}, binary);
    w.listStyles({list}, binary);
    w.text({}, {u"x"});
    auto l = load(w.bytes());
    ASSERT_TRUE(l.result.ok) << binary;
    const TRVStyle& s = *l.style;
    ASSERT_EQ(s.TextStyles.size(), 2u);
    EXPECT_EQ(s.TextStyles[1].StyleName, "Link");
    EXPECT_TRUE(s.TextStyles[1].Jump);
    EXPECT_EQ(s.TextStyles[1].Color, kClBlue);
    EXPECT_TRUE(s.TextStyles[1].Style.has(TFontStyle::fsBold));
    EXPECT_EQ(s.TextStyles[1].UnderlineType, TRVUnderlineType::rvutDashed);
    // The 2 px of spacing becomes 30 in the twips sheet, at 15 twips per pixel, and so do the
    // indent and tab stop below.
    EXPECT_EQ(s.TextStyles[1].CharSpacing, 30);
    ASSERT_EQ(s.ParaStyles.size(), 1u);
    EXPECT_EQ(s.ParaStyles[0].LeftIndent, 300);  // 20 px at 96 ppi in the twips sheet
    ASSERT_EQ(s.ParaStyles[0].Tabs.size(), 1u);
    EXPECT_EQ(s.ParaStyles[0].Tabs[0].Position, 600);
    EXPECT_EQ(s.ParaStyles[0].Tabs[0].Align, TRVTabAlign::rvtaRight);
    EXPECT_EQ(s.ParaStyles[0].Border.Style, TRVBorderStyle::rvbDouble);
    EXPECT_FALSE(s.ParaStyles[0].Border.VisibleBorders.Top);
    ASSERT_EQ(s.ListStyles.size(), 1u);
    ASSERT_EQ(s.ListStyles[0].Levels.size(), 2u);
    EXPECT_EQ(s.ListStyles[0].Levels[1].ListType, TRVListType::rvlstDecimal);
    EXPECT_EQ(s.ListStyles[0].Levels[1].FormatString, u"%1.");
    // Level 0 keeps its defaults, and the test expects its FirstIndent to read as 150 after
    // conversion.
    EXPECT_EQ(s.ListStyles[0].Levels[0].FirstIndent, 150);
    EXPECT_TRUE(l.warned(TRVFWarning::rvfwConvUnits));
  }
}

TEST(RvfStyleSheet, TwipsStreamsAreNotConverted) {
  TParaInfo para;
  // A units record saying twips makes the reader take 720 as it stands, with no conversion
  // warning.
  para.LeftIndent = 720;
  rvfwriter::RvfWriter w;
  w.version();
  w.units(TRVStyleUnits::rvstuTwips);
  w.paraStyles({para});
  auto l = load(w.bytes());
  ASSERT_TRUE(l.result.ok);
  EXPECT_EQ(l.style->ParaStyles[0].LeftIndent, 720);
  EXPECT_FALSE(l.warned(TRVFWarning::rvfwConvUnits));
}

TEST(RvfStyleSheet, StreamOnlyPropertiesAndUnknownOnes) {
  // One collection item holds a leading index, stream-only names and one unknown property. Written
  // as style record 1, it fills the text styles.
  rvfwriter::PropertyStreamWriter p;
  p.beginCollection();
  p.beginItem(0);  // an ignored leading index
  p.writeName("FontName");
  p.writeString("Courier");
  p.writeName("Size");
  p.writeInteger(12);
  p.writeName("SingleSymbols");
  p.writeBoolean(true);
  p.writeName("Charset");
  p.writeIdent("RUSSIAN_CHARSET");
  p.writeName("Color");
  p.writeIdent("clwindow");
  p.writeName("NoSuchProperty");
  p.writeInteger(5);
  p.endItem();
  p.endCollection();
  rvfwriter::RvfWriter w;
  w.version();
  w.styleRecord(1, p.bytes());
  auto l = load(w.bytes());
  ASSERT_TRUE(l.result.ok);
  ASSERT_EQ(l.style->TextStyles.size(), 1u);
  const TFontInfo& f = l.style->TextStyles[0];
  EXPECT_EQ(f.FontName, "Courier");
  // Size 12 is stored as SizeDouble 24.
  EXPECT_EQ(f.SizeDouble, 24);
  // The charset and the colour arrive as identifiers, and the lowercase clwindow still resolves to
  // kClWindow.
  EXPECT_EQ(f.Charset, 204);
  EXPECT_EQ(f.Color, kClWindow);
  // SingleSymbols has no field of its own; true sets both rvprStyleProtect and
  // rvprDoNotAutoSwitch.
  EXPECT_TRUE(f.Protection.has(TRVProtectOption::rvprStyleProtect));
  EXPECT_TRUE(f.Protection.has(TRVProtectOption::rvprDoNotAutoSwitch));
  // An unknown property only raises a warning, and the load still succeeds.
  EXPECT_TRUE(l.warned(TRVFWarning::rvfwUnknownStyleProperties));
}

TEST(RvfStyleSheet, EmptyOrIgnoredCollectionsKeepTheTableBadOnesFail) {
  const std::vector<uint8_t> empty = {14, 0};
  rvfwriter::RvfWriter w;
  w.version();
  w.styleRecord(1, empty);
  auto kept = load(w.bytes());
  EXPECT_TRUE(kept.result.ok);
  // An empty collection leaves the six text styles of the reader's initial sheet in place.
  EXPECT_EQ(kept.style->TextStyles.size(), 6u);

  RVFReadSettings ignore;
  // rvf_sIgnore skips the text style record, so the six initial styles remain.
  ignore.RVFTextStylesReadMode = TRVFReaderStyleMode::rvf_sIgnore;
  rvfwriter::RvfWriter fonts;
  fonts.version();
  fonts.textStyles(sampleFonts());
  EXPECT_EQ(load(fonts.bytes(), ignore).style->TextStyles.size(), 6u);

  const std::vector<uint8_t> notACollection = {1, 0};
  rvfwriter::RvfWriter bad;
  bad.version();
  bad.text({}, {u"before"});
  bad.styleRecord(2, notACollection);
  bad.text({}, {u"after"});
  auto failed = load(bad.bytes());
  // The bad record fails the load after "before" has been read and before "after" is reached.
  EXPECT_FALSE(failed.result.ok);
  EXPECT_EQ(failed.text(), u"before");

  // A collection cut short fails the load too.
  rvfwriter::RvfWriter collection;
  collection.version();
  // This has the same leading byte as the empty collection, followed by a property name cut off
  // partway.
  std::vector<uint8_t> truncated = {14, 1, 8, 'F', 'o', 'n', 't'};
  collection.styleRecord(1, truncated);
  EXPECT_FALSE(load(collection.bytes()).result.ok);
}

}  // namespace
}  // namespace richdoc
