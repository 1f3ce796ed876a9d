// Picture and control records read through the document reader: classes, invalid data,
// hexadecimal and binary forms, and the bytes controls keep.
#include <gtest/gtest.h>

#include <algorithm>

#include "ObjectTestSupport.h"
#include "richdoc/model/ItemEnums.h"
#include "richdoc/model/TMyShockwaveFlash.h"
#include "richdoc/model/TOleContainer.h"
#include "richdoc/model/TRVControlItemInfo.h"
#include "richdoc/model/TRVGraphicItemInfo.h"
#include "richdoc/rvf/ControlStreamReader.h"
#include "rvfwriter/CompoundFileWriter.h"
#include "rvfwriter/ControlStreamWriter.h"
#include "rvfwriter/ObjectRecordWriter.h"
#include "rvfwriter/PropertyStreamWriter.h"

namespace richdoc::rvf {
namespace {

using objtest::Bytes;
using objtest::LoadedDocument;
using rvfwriter::ObjectRecord;

// The default ObjectRecord serves as the binary form. hex() differs only in binary = false, so a
// test can loop over both forms of one record.
ObjectRecord binary() { return ObjectRecord{}; }
ObjectRecord hex() {
  ObjectRecord record;
  record.binary = false;
  return record;
}

// dynamic_cast to a reference throws std::bad_cast when the item is not a picture, so a wrong item
// kind fails the test instead of being read as a picture.
const TRVGraphicItemInfo& pictureAt(const LoadedDocument& doc, size_t index) {
  return dynamic_cast<const TRVGraphicItemInfo&>(doc.root.GetItem(index));
}

// In both forms, the legacy class name TPNGObject comes back as TPngImage, with the bytes
// unchanged and the width of qtImage's 6 x 4 picture.
TEST(PictureRecord, LegacyPngClassNameLoadsAsPngImage) {
  for (const ObjectRecord& form : {binary(), hex()}) {
    const Bytes png = objtest::qtImage("png");
    LoadedDocument doc(objtest::document({rvfwriter::writePictureRecord("pic", "TPNGObject", png, form)}));
    ASSERT_TRUE(doc.result.ok);
    ASSERT_EQ(doc.root.ItemCount(), 1u);
    const TRVGraphicItemInfo& picture = pictureAt(doc, 0);
    EXPECT_EQ(picture.StyleNo, kind::kPicture);
    EXPECT_EQ(picture.ItemText, u"pic");
    ASSERT_TRUE(picture.Image);
    EXPECT_EQ(picture.Image->ClassName, "TPngImage");
    EXPECT_EQ(picture.Image->Data, png);
    EXPECT_EQ(picture.Image->Width, 6);
    EXPECT_TRUE(picture.Image->Transparent);  // every class but TBitmap
    EXPECT_FALSE(picture.Image->Invalid);
  }
}

TEST(PictureRecord, HotPictureWithExtraPropertiesAndVAlign) {
  ObjectRecord record;
  // vAlign 1 reads back as rvvaMiddle. Passing true as the last argument of writePictureRecord
  // makes the record a hot picture.
  record.vAlign = 1;
  record.extraProperties = {"width=30", "height=20", "alt=Logo", "transparent=1"};
  const Bytes bmp = objtest::qtImage("bmp");
  LoadedDocument doc(objtest::document({rvfwriter::writePictureRecord("hot", "TBitmap", bmp, record, true)}));
  ASSERT_TRUE(doc.result.ok);
  ASSERT_EQ(doc.root.ItemCount(), 1u);
  const auto& picture = pictureAt(doc, 0);
  EXPECT_EQ(picture.StyleNo, kind::kHotPicture);
  EXPECT_EQ(picture.VAlign, TRVVAlign::rvvaMiddle);
  EXPECT_EQ(picture.Alt, "Logo");
  EXPECT_TRUE(picture.Image->Transparent);  // a bitmap takes "transparent" from its line
}

// An unknown picture class only raises a warning: the record is dropped, the load stays ok, and
// the following text becomes item 0.
TEST(PictureRecord, UnknownClassIsDroppedAndTheRestLoads) {
  LoadedDocument doc(
      objtest::document({rvfwriter::writePictureRecord("x", "TFooImage", objtest::qtImage("png"), binary()),
                         objtest::textRecord("after")}));
  EXPECT_TRUE(doc.result.ok);
  EXPECT_TRUE(doc.has(TRVFWarning::rvfwUnknownPicFmt));
  ASSERT_EQ(doc.root.ItemCount(), 1u);
  EXPECT_EQ(doc.root.GetItem(0).ItemText, u"after");
}

TEST(PictureRecord, UndecodableDataShowsTheInvalidPicture) {
  Bytes jpeg = objtest::qtImage("jpeg");
  // Keeping two thirds of the JPEG leaves data that does not decode. The item is still kept, with
  // the Invalid mark, and takes its class from the style sheet's InvalidPicture set in
  // LoadedDocument.
  jpeg.resize(jpeg.size() * 2 / 3);
  LoadedDocument doc(objtest::document(
      {rvfwriter::writePictureRecord("cut", "TJPEGImage", jpeg, hex()), objtest::textRecord("after")}));
  EXPECT_TRUE(doc.result.ok);
  EXPECT_TRUE(doc.has(TRVFWarning::rvfwInvalidPicture));
  ASSERT_EQ(doc.root.ItemCount(), 2u);
  const auto& picture = pictureAt(doc, 0);
  ASSERT_TRUE(picture.Image);
  EXPECT_TRUE(picture.Image->Invalid);
  EXPECT_EQ(picture.Image->ClassName, "TBitmap");  // the class of the style sheet's InvalidPicture
}

// Unlike undecodable image data, bad hexadecimal fails the whole load. Items read before it stay,
// so only "before" remains.
TEST(PictureRecord, InvalidHexadecimalThatStillDecodesFailsTheLoad) {
  Bytes stream = objtest::document({objtest::textRecord("before")});
  Bytes record = rvfwriter::writePictureRecord("p", "TPngImage", objtest::qtImage("png"), hex());
  record.insert(record.end() - 2, 'F');  // odd length: the last digit has no partner
  objtest::append(stream, record);
  LoadedDocument doc(stream);
  EXPECT_FALSE(doc.result.ok);
  ASSERT_EQ(doc.root.ItemCount(), 1u);
  EXPECT_EQ(doc.root.GetItem(0).ItemText, u"before");
}

// A picture record with a name and one property line but no data adds no item and does not stop
// the text after it.
TEST(PictureRecord, NoDataMeansNoPicture) {
  Bytes stream = objtest::document({});
  objtest::append(stream, "-3 2 0 0 1 0\r\nname\r\nwidth=5\r\n");
  objtest::append(stream, objtest::textRecord("after"));
  LoadedDocument doc(stream);
  EXPECT_TRUE(doc.result.ok);
  ASSERT_EQ(doc.root.ItemCount(), 1u);
}

TEST(PictureRecord, MetafileGetsItsUnitsPerInch) {
  LoadedDocument doc(objtest::document(
      {rvfwriter::writePictureRecord("m", "TMetafile", objtest::placeableMetafile(0), binary())}));
  ASSERT_TRUE(doc.result.ok);
  ASSERT_EQ(doc.root.ItemCount(), 1u);
  EXPECT_EQ(pictureAt(doc, 0).Image->UnitsPerInch, 1440);
}

// One compound file holding a three-byte stream. It is built again on each call, so tests can
// compare the stored Storage byte for byte.
Bytes smallStorage() {
  rvfwriter::CompoundFileWriter storage;
  storage.addStream(u"CONTENTS", {1, 2, 3});
  return storage.write();
}

// The container is written with the BDOC marker. Any other signature overwrites the marker's first
// occurrence in place, so it must be four bytes. std::end("BDOC") - 1 leaves out the literal's
// terminating null.
Bytes oleStream(std::string_view signature, bool oldStreamFormat = false) {
  TOleContainer ole;
  ole.OldStreamFormat = oldStreamFormat;
  ole.Name = "OleContainer1";
  ole.DrawAspect = TOleContainer::kIconAspect;
  ole.Storage = smallStorage();
  Bytes stream = rvfwriter::writeControlStream(ole);
  if (signature != "BDOC") {
    auto at = std::search(stream.begin(), stream.end(), std::begin("BDOC"), std::end("BDOC") - 1);
    std::copy(signature.begin(), signature.end(), at);
  }
  return stream;
}

// OLE data whose storage has a FAT entry pointing past the end of the file.
Bytes damagedOleStream() {
  Bytes stream = oleStream("BDOC");
  auto at = std::search(stream.begin(), stream.end(), std::begin("BDOC"), std::end("BDOC") - 1);
  // The offset is counted from the start of the signature, so it stays valid wherever the writer
  // places the storage.
  const size_t directoryFatEntry = static_cast<size_t>(at - stream.begin()) + 12 + 512 + 4;
  stream[directoryFatEntry] = 0x77;
  return stream;
}

const TRVControlItemInfo& controlAt(const LoadedDocument& doc, size_t index) {
  return dynamic_cast<const TRVControlItemInfo&>(doc.root.GetItem(index));
}

// In both forms, the name, DrawAspect and storage bytes come back unchanged. Width is never set
// here, yet it reads back as 121.
TEST(ControlRecord, OleContainerKeepsItsStorage) {
  for (const ObjectRecord& form : {binary(), hex()}) {
    LoadedDocument doc(
        objtest::document({rvfwriter::writeControlRecord("c", "TOleContainer", oleStream("BDOC"), form)}));
    ASSERT_TRUE(doc.result.ok);
    ASSERT_EQ(doc.root.ItemCount(), 1u);
    const auto* ole = dynamic_cast<const TOleContainer*>(controlAt(doc, 0).Control.get());
    ASSERT_NE(ole, nullptr);
    EXPECT_EQ(ole->Name, "OleContainer1");
    EXPECT_EQ(ole->DrawAspect, TOleContainer::kIconAspect);
    EXPECT_EQ(ole->Storage, smallStorage());
    EXPECT_EQ(ole->Width, 121);
  }
}

// A property stream written by hand. At least one of its properties raises
// rvfwUnknownCtrlProperties, yet SrcType 1 is still read as kFromUrl, and ComponentStream keeps
// every written byte.
TEST(ControlRecord, PlatformPropertiesOutsideTheModelArePassedOver) {
  rvfwriter::PropertyStreamWriter w;
  w.writeSignature();
  w.writeComponentHeader("TMyShockwaveFlash", "Flash1");
  w.writeName("TabOrder");
  w.writeInteger(3);
  w.writeName("Quality2");
  w.writeIdent("High");
  w.writeName("SrcType");
  w.writeInteger(1);
  w.endProperties();
  w.endChildren();
  LoadedDocument doc(
      objtest::document({rvfwriter::writeControlRecord("f", "TMyShockwaveFlash", w.bytes(), binary())}));
  ASSERT_TRUE(doc.result.ok);
  EXPECT_TRUE(doc.has(TRVFWarning::rvfwUnknownCtrlProperties));
  const auto* flash = dynamic_cast<const TMyShockwaveFlash*>(controlAt(doc, 0).Control.get());
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->FSrcType, TMyShockwaveFlash::kFromUrl);
  EXPECT_EQ(flash->ComponentStream, w.bytes());
}

// With OldStreamFormat, the four bytes standing in place of the signature are not checked, and the
// load succeeds. The aspect comes back as kContentAspect, not the kIconAspect that was written.
TEST(ControlRecord, OldStreamFormatSkipsTheSignatureTest) {
  LoadedDocument doc(objtest::document({rvfwriter::writeControlRecord(
      "c", "TOleContainer", oleStream(std::string_view("\x10\x00\x20\x00", 4), true), hex())}));
  ASSERT_TRUE(doc.result.ok);
  const auto* ole = dynamic_cast<const TOleContainer*>(controlAt(doc, 0).Control.get());
  ASSERT_NE(ole, nullptr);
  EXPECT_TRUE(ole->OldStreamFormat);
  EXPECT_EQ(ole->DrawAspect, TOleContainer::kContentAspect);  // those bytes are bounds, not an aspect
  EXPECT_EQ(ole->Storage, smallStorage());
}

// A movie written in hex comes back byte for byte. An empty one written in binary keeps an empty
// FStream along with its URL source.
TEST(ControlRecord, FlashKeepsItsMovieAndAnEmptyMovieIsNone) {
  TMyShockwaveFlash flash;
  flash.FStream = {'F', 'W', 'S', 9, 0, 0, 0};
  flash.Width = 300;
  TMyShockwaveFlash empty;
  empty.FSrcType = TMyShockwaveFlash::kFromUrl;
  empty.FSrcURL = "http://example.invalid/a.swf";
  LoadedDocument doc(objtest::document(
      {rvfwriter::writeControlRecord("f", "TMyShockwaveFlash", rvfwriter::writeControlStream(flash), hex()),
       rvfwriter::writeControlRecord("g", "TMyShockwaveFlash", rvfwriter::writeControlStream(empty),
                                     binary())}));
  ASSERT_TRUE(doc.result.ok);
  ASSERT_EQ(doc.root.ItemCount(), 2u);
  const auto* first = dynamic_cast<const TMyShockwaveFlash*>(controlAt(doc, 0).Control.get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->FStream, flash.FStream);
  EXPECT_EQ(first->Width, 300);
  const auto* second = dynamic_cast<const TMyShockwaveFlash*>(controlAt(doc, 1).Control.get());
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->FStream.empty());
  EXPECT_EQ(second->FSrcType, TMyShockwaveFlash::kFromUrl);
  EXPECT_EQ(second->FSrcURL, empty.FSrcURL);
}

TEST(ControlRecord, UnreadableControlIsDroppedInBinaryFormAndStopsTheLoadInHex) {
  TControl unknown;
  unknown.ClassName = "TButton";
  const Bytes unknownStream = rvfwriter::writeControlStream(unknown);
  struct Case {
    const char* label;
    std::string className;
    Bytes stream;
  };
  // Three ways a control can fail to read. In binary form the record is dropped with
  // rvfwUnknownCtrls and the load goes on. In hex form the load fails, and only the text before
  // the record stays.
  for (const Case& c : {Case{"unregistered class", "TButton", unknownStream},
                        Case{"OLE data without signature", "TOleContainer", oleStream("XDOC")},
                        Case{"OLE storage that does not open", "TOleContainer", damagedOleStream()}}) {
    LoadedDocument dropped(objtest::document(
        {rvfwriter::writeControlRecord("c", c.className, c.stream, binary()), objtest::textRecord("after")}));
    EXPECT_TRUE(dropped.result.ok) << c.label;
    EXPECT_TRUE(dropped.has(TRVFWarning::rvfwUnknownCtrls)) << c.label;
    ASSERT_EQ(dropped.root.ItemCount(), 1u) << c.label;
    EXPECT_EQ(dropped.root.GetItem(0).ItemText, u"after");

    LoadedDocument stopped(objtest::document(
        {objtest::textRecord("before"), rvfwriter::writeControlRecord("c", c.className, c.stream, hex()),
         objtest::textRecord("after")}));
    EXPECT_FALSE(stopped.result.ok) << c.label;
    ASSERT_EQ(stopped.root.ItemCount(), 1u) << c.label;
    EXPECT_EQ(stopped.root.GetItem(0).ItemText, u"before");
  }
}

TEST(ControlRecord, EveryTruncationOfTheStreamFailsCleanly) {
  const Bytes stream = oleStream("BDOC");
  for (size_t length = 0; length < stream.size(); ++length) {
    std::shared_ptr<TControl> control;
    std::string error;
    // std::span::first views the first `length` bytes without copying. Each prefix, the empty one
    // included, must return false and fill `error`.
    EXPECT_FALSE(readControlStream(std::span(stream).first(length), control, &error)) << length;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace richdoc::rvf
