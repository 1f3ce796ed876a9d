// Documents from untrusted books: each of these formats and paints (the first screen and the
// whole document into a small image) without crashing, hanging or exhausting memory, showing
// placeholders where nothing can be shown.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QImage>
#include <QPainter>

#include "richdoc/model/TRVControlItemInfo.h"
#include "richdoc/view/DocumentDecorations.h"
#include "richdoc/view/PictureImage.h"
#include "richdoc/view/TRichDocView.h"
#include "tests/richdoc/viewops/ViewFixtures.h"

namespace richdoc::view {
namespace {

using namespace richdoc::testing;

// A PNG whose header claims `width` x `height` and that has no pixel data at all.
std::vector<uint8_t> pngHeaderOnly(uint32_t width, uint32_t height) {
  // Starts with the eight-byte PNG signature, then adds an IHDR chunk and an empty IDAT chunk but
  // no IEND: 45 bytes in all, 8 + (4+4+13+4) + (4+4+4).
  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Appends v most significant byte first, so 13 becomes 00 00 00 0D.
  auto be32 = [&](uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(uint8_t(v >> shift));
  };
  // The chunk type and its data are kept together because the chunk CRC covers both, while the
  // length written before them counts only the data.
  std::vector<uint8_t> chunk{'I', 'H', 'D', 'R'};
  for (uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(uint8_t(v >> shift));
  chunk.insert(chunk.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  // 13 data bytes: width 4, height 4 and the five single-byte fields.
  be32(13);
  png.insert(png.end(), chunk.begin(), chunk.end());
  be32(uint32_t(crc32(0, chunk.data(), uInt(chunk.size()))));
  // An empty IDAT: the decoder reads the header up to the first IDAT, then finds no pixels.
  const uint8_t idat[] = {'I', 'D', 'A', 'T'};
  // A zero length, then the type, then a CRC over the type alone, since there is no data.
  be32(0);
  png.insert(png.end(), std::begin(idat), std::end(idat));
  be32(uint32_t(crc32(0, idat, sizeof idat)));
  return png;
}

// Adds an empty picture item and replaces its Image with graphic, so a case can supply any
// TGraphic, including one with no data.
TCustomRVItemInfo& pictureOf(TCustomRVData& doc, std::shared_ptr<TGraphic> graphic) {
  TCustomRVItemInfo& item = picture(doc, {});
  static_cast<TRVGraphicItemInfo&>(item).Image = std::move(graphic);
  return item;
}

// Unlike StyleFixture, build takes the document first and the style second.
struct BadInput {
  const char* name;
  std::function<void(TRVRootData&, TRVStyle&)> build;
};

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

// Builds one bad document, formats it, renders the first 800 by 600 screen, then paints the whole
// formatted document once into 200 by 200. The test passes if none of this crashes and some plain
// text results.
TEST_P(BadInputTest, FormatsAndPaints) {
  TRichDocView view;
  view.resize(800, 600);
  // The style is replaced before build runs, so cases that add list styles write into the sheet
  // the view formats with.
  view.Style() = viewStyle();
  GetParam().build(view.Document(), view.Style());
  view.Format();
  view.show();
  QImage screen(800, 600, QImage::Format_RGB32);
  view.render(&screen);
  // The whole document, scaled into a small image: every object is drawn once.
  const FormattedDocument& formatted = view.Formatted();
  const QSizeF size = formatted.document->size();
  ASSERT_GT(size.height(), 0);
  QImage all(200, 200, QImage::Format_RGB32);
  QPainter painter(&all);
  // Scales both axes to fit 200 pixels: an 800 by 4000 document gives 0.25 and 0.05. std::max
  // keeps a size under 1 from producing a zero divisor or a huge scale.
  painter.scale(200 / std::max(1.0, size.width()), 200 / std::max(1.0, size.height()));
  DocumentDecorations decorations;
  TRichDocView::PaintDocument(painter, formatted, decorations, QRectF(QPointF(0, 0), size));
  // Ends painting while both the QPainter and the image are still alive.
  painter.end();
  EXPECT_FALSE(view.PlainText().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    ::testing::Values(BadInput{"HundredThousandCellTable",
                               [](TRVRootData& doc, TRVStyle&) {
                                 // 10000 rows by 10 columns is 100000 cells, added directly
                                 // through reset rather than through the table() fixture.
                                 auto grid = std::make_unique<TRVTableItemInfo>(doc.style());
                                 grid->reset(10000, 10);
                                 doc.addItem(std::move(grid));
                               }},
                      BadInput{"ThirtyTwoLevelsOfNesting",
                               [](TRVRootData& doc, TRVStyle&) {
                                 // Each pass adds a 1 by 2 table in the current target and moves
                                 // into its cell (0,1), so after 32 passes the text lands 32
                                 // tables deep.
                                 TCustomRVData* target = &doc;
                                 for (int depth = 0; depth < 32; ++depth)
                                   target = &cell(table(*target, 1, 2), 0, 1);
                                 text(*target, u"deepest");
                               }},
                      BadInput{"HugePictureHeader",
                               [](TRVRootData& doc, TRVStyle&) {
                                 auto graphic = std::make_shared<TGraphic>();
                                 graphic->ClassName = "TPngImage";
                                 // The header alone claims 30000 x 30000 RGBA pixels, which is
                                 // 3.6e9 bytes at four bytes each, with no pixel data to decode.
                                 graphic->Data = pngHeaderOnly(30000, 30000);
                                 text(doc, u"before");
                                 pictureOf(doc, graphic);
                               }},
                      BadInput{"ZeroSizePictures",
                               [](TRVRootData& doc, TRVStyle&) {
                                 // Four degenerate objects: a PNG with no bytes, a PNG header of 0
                                 // x 0, a metafile with no data and a control with a negative
                                 // width.
                                 auto empty = std::make_shared<TGraphic>();
                                 empty->ClassName = "TPngImage";
                                 pictureOf(doc, empty);
                                 auto zero = std::make_shared<TGraphic>();
                                 zero->ClassName = "TPngImage";
                                 zero->Data = pngHeaderOnly(0, 0);
                                 pictureOf(doc, zero);
                                 auto metafile = std::make_shared<TGraphic>();
                                 metafile->ClassName = "TMetafile";
                                 pictureOf(doc, metafile);
                                 auto control = std::make_unique<TRVControlItemInfo>();
                                 control->Control = std::make_shared<TControl>();
                                 control->Control->ClassName = "TOleContainer";
                                 control->Control->Width = -5;
                                 doc.addItem(std::move(control));
                               }},
                      BadInput{"MegabyteLongWord",
                               [](TRVRootData& doc, TRVStyle&) { text(doc, std::u16string(1 << 20, u'w')); }},
                      BadInput{"HundredThousandListLevels",
                               [](TRVRootData& doc, TRVStyle& style) {
                                 TRVListInfo list;
                                 list.Levels.resize(100000);
                                 for (auto& level : list.Levels) level.ListType = TRVListType::rvlstDecimal;
                                 style.ListStyles.push_back(list);
                                 // Markers go at levels 0, 97, and so on up to 99910, 1031 of
                                 // them, each followed by sameLine text.
                                 for (int32_t level = 0; level < 100000; level += 97) {
                                   auto marker = std::make_unique<TRVMarkerItemInfo>();
                                   marker->ListNo = 0;
                                   marker->Level = level;
                                   doc.addItem(std::move(marker));
                                   text(doc, u"item", 0, sameLine());
                                 }
                               }}),
    [](const ::testing::TestParamInfo<BadInput>& param) { return std::string(param.param.name); });

// limitImageAllocations is called first, so the decode calls below run under the limit.
TEST(PictureImage, RefusesToDecodeBeyondTheAllocationLimit) {
  limitImageAllocations();
  TGraphic graphic;
  graphic.ClassName = "TPngImage";
  graphic.Data = pngHeaderOnly(30000, 30000);
  // The natural size comes from the header alone, so it reports the claimed size even though
  // decoding fails.
  EXPECT_EQ(naturalPictureSize(graphic), QSize(30000, 30000));
  // Each side is clamped to kMaxDisplaySide.
  EXPECT_EQ(clampDisplaySize(QSize(30000, 30000)), QSize(kMaxDisplaySide, kMaxDisplaySide));
  EXPECT_TRUE(decodePicture(graphic, QSize(30000, 30000)).isNull());
  EXPECT_TRUE(decodePicture(graphic, QSize(100, 100)).isNull());  // no pixel data to decode
  // A zero or negative side is raised to 1.
  EXPECT_EQ(clampDisplaySize(QSize(0, -4)), QSize(1, 1));
}

}  // namespace
}  // namespace richdoc::view
