// Pixel/twip conversion: rounding halves to even, and small non-zero twips never vanish.
#include <gtest/gtest.h>

#include "richdoc/model/TParaInfo.h"
#include "richdoc/model/UnitConversion.h"

namespace richdoc {
namespace {

struct Case {
  int32_t value;
  int32_t twips;  // pixelsToTwips(value)
};

TEST(UnitConversion, PixelsToTwipsAt96Ppi) {
  for (Case c : {Case{0, 0}, Case{1, 15}, Case{20, 300}, Case{-3, -45}, Case{96, 1440}})
    EXPECT_EQ(pixelsToTwips(c.value), c.twips) << c.value;
}

TEST(UnitConversion, TwipsToPixelsRoundsHalfToEvenAndKeepsNonZero) {
  struct TwipCase {
    int32_t twips;
    int32_t pixels;
  };
  for (TwipCase c : {TwipCase{0, 0}, TwipCase{7, 1}, TwipCase{-7, -1}, TwipCase{15, 1}, TwipCase{1440, 96},
                     // 22.5 twips = 1.5 px -> 2; 37.5 twips = 2.5 px -> 2 (half to even)
                     TwipCase{45, 3}, TwipCase{52, 3}, TwipCase{37, 2}, TwipCase{38, 3}})
    EXPECT_EQ(twipsToPixels(c.twips), c.pixels) << c.twips;
  // Exact halves: 7.5 px at 96 ppi is 112.5 twips; test the other direction with ppi 1440/2.
  EXPECT_EQ(twipsToPixels(1, 720), 1);   // 0.5 -> 0 -> raised to 1
  EXPECT_EQ(twipsToPixels(3, 720), 2);   // 1.5 -> 2
  EXPECT_EQ(twipsToPixels(5, 720), 2);   // 2.5 -> 2
  EXPECT_EQ(pixelsToTwips(1, 2880), 0);  // 0.5 -> 0
  EXPECT_EQ(pixelsToTwips(3, 2880), 2);  // 1.5 -> 2
}

TEST(UnitConversion, ParagraphStyleConvertsItsLengthsOnly) {
  TParaInfo para;
  para.LeftIndent = 20;
  para.SpaceAfter = 2;
  para.LineSpacing = 150;  // percent: not a length
  para.Tabs.push_back({TRVTabAlign::rvtaLeft, 10, ""});
  para.Border.BorderOffsets.Left = 4;
  para.Background.BorderOffsets.Bottom = 1;
  para.convertUnits(TRVStyleUnits::rvstuPixels, TRVStyleUnits::rvstuTwips);
  EXPECT_EQ(para.LeftIndent, 300);
  EXPECT_EQ(para.SpaceAfter, 30);
  EXPECT_EQ(para.LineSpacing, 150);
  EXPECT_EQ(para.Tabs[0].Position, 150);
  EXPECT_EQ(para.Border.Width, 15);
  EXPECT_EQ(para.Border.BorderOffsets.Left, 60);
  EXPECT_EQ(para.Background.BorderOffsets.Bottom, 15);

  para.LineSpacingType = TRVLineSpacingType::rvlsLineHeightExact;
  para.LineSpacing = 300;
  para.convertUnits(TRVStyleUnits::rvstuTwips, TRVStyleUnits::rvstuPixels);
  EXPECT_EQ(para.LineSpacing, 20);
  EXPECT_EQ(para.LeftIndent, 20);
}

}  // namespace
}  // namespace richdoc
