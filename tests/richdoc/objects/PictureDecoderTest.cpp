// Picture data checked by the class that names it: one picture per class, truncated and
// mismatched data, metafile headers.
#include <gtest/gtest.h>

#include "ObjectTestSupport.h"
#include "richdoc/rvf/ClassRegistry.h"
#include "richdoc/rvf/MetafileHeader.h"
#include "richdoc/rvf/PictureDecoder.h"

namespace richdoc::rvf {
namespace {

using objtest::Bytes;

// Lookups ignore letter case and accept more than one name for a class: "TPngImage", "tpngobject"
// and "TPNGObject" all give kPngImage. An unknown name gives std::nullopt rather than some default
// class. The reverse lookup gives the "TPngImage" spelling for kPngImage.
TEST(ClassRegistry, FindsRegisteredNamesWithoutRegardToCase) {
  EXPECT_EQ(findGraphicClass("TPngImage"), GraphicClass::kPngImage);
  EXPECT_EQ(findGraphicClass("tpngobject"), GraphicClass::kPngImage);
  EXPECT_EQ(findGraphicClass("TPNGObject"), GraphicClass::kPngImage);
  EXPECT_EQ(findGraphicClass("TJPEGImage"), GraphicClass::kJPEGImage);
  EXPECT_EQ(findGraphicClass("TMetafile"), GraphicClass::kMetafile);
  EXPECT_EQ(findGraphicClass("TFooImage"), std::nullopt);
  EXPECT_EQ(findControlClass("TMyShockwaveFlash"), ControlClass::kShockwaveFlash);
  EXPECT_EQ(findControlClass("TOleContainer"), ControlClass::kOleContainer);
  EXPECT_EQ(findControlClass("TButton"), std::nullopt);
  EXPECT_EQ(graphicClassName(GraphicClass::kPngImage), "TPngImage");
}

// One row of the suite below: `name` becomes the test's suffix, and `width` and `height` are the
// size the decoder must report for the whole data.
struct PictureCase {
  const char* name;
  GraphicClass graphicClass;
  Bytes data;
  int width;
  int height;
};

class PictureDecoding : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureDecoding, DecodesAndRejectsEveryCut) {
  const PictureCase& c = GetParam();
  // Stops with a message naming the fixture's source, rather than the less telling decode failure
  // that empty data would give.
  ASSERT_FALSE(c.data.empty()) << "Qt could not write the fixture";
  TGraphic graphic;
  ASSERT_TRUE(decodePicture(c.graphicClass, c.data, graphic));
  EXPECT_EQ(graphic.Width, c.width);
  EXPECT_EQ(graphic.Height, c.height);
  // A picture cut short anywhere (keeping at least its first byte) is not that picture.
  for (size_t length = 1; length < c.data.size(); length += 1 + c.data.size() / 50) {
    TGraphic cut;
    // The step is 1 + size / 50, so about fifty prefixes are tried whatever the size. A 200-byte
    // picture is cut to 1, 6, 11, ... 196 bytes, and the full length is never among them. The
    // failing length is printed.
    EXPECT_FALSE(decodePicture(c.graphicClass, std::span(c.data).first(length), cut)) << length;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachClass, PictureDecoding,
    testing::Values(PictureCase{"png", GraphicClass::kPngImage, objtest::qtImage("png"), 6, 4},
                    PictureCase{"jpeg", GraphicClass::kJPEGImage, objtest::qtImage("jpeg"), 6, 4},
                    PictureCase{"bmp", GraphicClass::kBitmap, objtest::qtImage("bmp"), 6, 4},
                    PictureCase{"ico", GraphicClass::kIcon, objtest::qtImage("ico"), 6, 4},
                    PictureCase{"gif", GraphicClass::kGIFImage, objtest::tinyGif(), 1, 1},
                    PictureCase{"wic_png", GraphicClass::kWICImage, objtest::qtImage("png"), 6, 4},
                    PictureCase{"wmf", GraphicClass::kMetafile, objtest::placeableMetafile(1440), 96, 48},
                    PictureCase{"emf", GraphicClass::kMetafile, objtest::enhancedMetafile(), 96, 48}),
    [](const auto& param) { return std::string(param.param.name); });

// Each class checks the data against its own format, so bytes that are a valid picture of another
// format still fail.
TEST(PictureDecoding, DataOfAnotherFormatIsNotThePicture) {
  TGraphic graphic;
  EXPECT_FALSE(decodePicture(GraphicClass::kJPEGImage, objtest::qtImage("png"), graphic));
  EXPECT_FALSE(decodePicture(GraphicClass::kBitmap, objtest::qtImage("png"), graphic));
  EXPECT_FALSE(decodePicture(GraphicClass::kPngImage, Bytes{}, graphic));
  EXPECT_FALSE(decodePicture(GraphicClass::kMetafile, objtest::qtImage("bmp"), graphic));
  // Filler bytes of one repeated value match no picture format.
  EXPECT_FALSE(decodePicture(GraphicClass::kWICImage, Bytes(100, 0x5A), graphic));
}

TEST(MetafileHeader, UnitsPerInchAndChecksum) {
  auto wmf = readMetafileHeader(objtest::placeableMetafile(720));
  ASSERT_TRUE(wmf);
  EXPECT_FALSE(wmf->enhanced);
  EXPECT_EQ(wmf->unitsPerInch, 720);
  // Width scales inversely with units per inch: the fixture that is 96 wide at 1440 is 96 * 1440 /
  // 720 = 192 wide at 720.
  EXPECT_EQ(wmf->width, 192);
  // A placeable header without units per inch gets 1440.
  EXPECT_EQ(readMetafileHeader(objtest::placeableMetafile(0))->unitsPerInch, kDefaultMetafileInch);
  // With its second argument false the fixture's header must be refused; the test name ties that
  // flag to the checksum.
  EXPECT_FALSE(readMetafileHeader(objtest::placeableMetafile(1440, false)));
  auto emf = readMetafileHeader(objtest::enhancedMetafile());
  ASSERT_TRUE(emf);
  EXPECT_TRUE(emf->enhanced);
  // Enhanced headers report 0, not kDefaultMetafileInch, which only placeable headers fall back
  // to.
  EXPECT_EQ(emf->unitsPerInch, 0);
  // An enhanced metafile whose declared size runs past the data is cut short.
  Bytes cut = objtest::enhancedMetafile();
  // Keeping 100 bytes leaves the start of the header but not all the data its declared size
  // covers.
  cut.resize(100);
  EXPECT_FALSE(readMetafileHeader(cut));
}

}  // namespace
}  // namespace richdoc::rvf
