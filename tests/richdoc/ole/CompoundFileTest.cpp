// The compound-file reader and the object reader on storages made by our writer: a normal
// object, objects with presentations, and each kind of damage a hostile book may carry.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>

#include "richdoc/ole/BdocHeader.h"
#include "richdoc/ole/CompoundFile.h"
#include "richdoc/ole/OleFormatError.h"
#include "richdoc/ole/OleObject.h"
#include "rvfwriter/CompoundFileWriter.h"

namespace richdoc::ole {
namespace {

using Bytes = std::vector<uint8_t>;
using rvfwriter::CompoundFileLayout;
using rvfwriter::CompoundFileWriter;

// Stream names as stored, with their leading control characters.
constexpr char16_t kCompObj[] = u"\u0001CompObj";
constexpr char16_t kNative[] = u"\u0001Ole10Native";
constexpr char16_t kPres0[] = u"\u0002OlePres000";
constexpr char16_t kPres1[] = u"\u0002OlePres001";

// Fills with seed + 7 * i, wrapping at 256: seed 1 gives 1, 8, 15, ... This way different streams
// and offsets hold different bytes, and a read from the wrong sector shows up as a mismatch.
Bytes pattern(size_t size, uint8_t seed) {
  Bytes b(size);
  for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>(seed + i * 7);
  return b;
}

// Overwrites the four bytes at `at` with v in host byte order.
void put32(Bytes& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// A package object: CompObj, a 300-byte native payload (mini stream, 5 mini sectors), a
// 5000-byte stream of its own (10 regular sectors), and a content presentation of 3 x 2 pixels.
struct PackageObject {
  Bytes payload = pattern(300, 1);
  Bytes contents = pattern(5000, 2);
  CompoundFileLayout layout;
  Bytes file;

  // Streams are added in the order CompObj, native, CONTENTS, presentation. layout.streamStart and
  // layout.streamInMini are indexed by that order from 0, while entry() counts directory entries
  // with the root as 0.
  PackageObject() {
    CompoundFileWriter w;
    w.addStream(kCompObj, rvfwriter::compObjStream("Package", "Package"));
    w.addStream(kNative, rvfwriter::ole10NativeStream(payload));
    w.addStream(u"CONTENTS", contents);
    // Format 8 with the content aspect, 80 x 53 himetric, wrapping a 3 x 2 DIB of one colour.
    w.addStream(kPres0,
                rvfwriter::presentationStream(8, kDrawContent, 80, 53, rvfwriter::solidDib(3, 2, 0x3366CC)));
    // write fills `layout` with the offsets and sector numbers that the damage cases patch.
    file = w.write(&layout);
  }
  // Directory entry numbers: 1 CompObj, 2 native, 3 CONTENTS, 4 presentation.
  size_t entry(uint32_t n) const { return layout.directoryEntryOffset(n); }
};

TEST(CompoundFile, ReadsStreamsFromTheMiniStreamAndFromSectors) {
  PackageObject object;
  CompoundFile file(object.file);
  EXPECT_EQ(file.readRootStream(u"contents"), object.contents);  // names compare without case
  EXPECT_EQ(file.readRootStream(kNative), rvfwriter::ole10NativeStream(object.payload));
  EXPECT_FALSE(file.readRootStream(u"missing").has_value());
  EXPECT_EQ(file.directory().children(CompoundFile::kRoot).size(), 4u);
  // The 300-byte native stream lives in the mini stream and the 5000-byte CONTENTS in regular
  // sectors, so both read paths are covered.
  EXPECT_TRUE(object.layout.streamInMini[1]);
  EXPECT_FALSE(object.layout.streamInMini[2]);
}

TEST(OleObject, NormalObjectHasItsKindPictureAndNativeData) {
  PackageObject object;
  // The Ole10Native wrapper is removed, so saveData is exactly the payload, and a Package object
  // is saved with ".bin".
  const OleObject ole = OleObject::load(object.file, kDrawContent);
  ASSERT_TRUE(ole.valid) << ole.error;
  EXPECT_EQ(ole.className, "Package");
  EXPECT_EQ(ole.saveData, object.payload);
  EXPECT_EQ(ole.saveSuffix, ".bin");
  ASSERT_TRUE(ole.presentation.has_value());
  EXPECT_EQ(ole.presentation->format, PresentationFormat::kDib);
  EXPECT_EQ(ole.presentation->widthHimetric, 80u);
  QImage picture;
  ASSERT_TRUE(picture.loadFromData(ole.presentation->bmpFile.data(),
                                   static_cast<int>(ole.presentation->bmpFile.size()), "BMP"));
  EXPECT_EQ(picture.size(), QSize(3, 2));
  // The DIB is returned as a whole BMP file that Qt can load, and the bottom-right pixel must
  // carry the colour written.
  EXPECT_EQ(picture.pixel(2, 1), qRgb(0x33, 0x66, 0xCC));
}

// The storage holds two presentations with different aspects. The object must pick the one
// matching the aspect it is asked for, not simply the first.
TEST(OleObject, PresentationFollowsTheDrawAspect) {
  CompoundFileWriter w;
  w.addStream(kCompObj, rvfwriter::compObjStream("Microsoft Word Document", "Word.Document.8"));
  // Format 3 reads as kMetafile, and its bytes are not turned into a BMP.
  w.addStream(kPres0, rvfwriter::presentationStream(3, kDrawContent, 2000, 1000, pattern(40, 3)));
  w.addStream(kPres1,
              rvfwriter::presentationStream(8, kDrawIcon, 846, 846, rvfwriter::solidDib(32, 32, 0xFF0000)));
  const Bytes file = w.write();

  const OleObject content = OleObject::load(file, kDrawContent);
  ASSERT_TRUE(content.valid) << content.error;
  EXPECT_EQ(content.className, "Word.Document.8");
  EXPECT_EQ(content.userType, "Microsoft Word Document");
  ASSERT_TRUE(content.presentation.has_value());
  EXPECT_EQ(content.presentation->format, PresentationFormat::kMetafile);  // drawn as a placeholder
  EXPECT_TRUE(content.presentation->bmpFile.empty());
  EXPECT_EQ(content.saveData, file);  // no native stream: the whole storage is saved
  // The suffix follows the class name "Word.Document.8".
  EXPECT_EQ(content.saveSuffix, ".doc");

  const OleObject icon = OleObject::load(file, kDrawIcon);
  ASSERT_TRUE(icon.presentation.has_value());
  EXPECT_EQ(icon.presentation->aspect, kDrawIcon);
  // Asking for the icon aspect selects the second presentation, format 8, read as a DIB.
  EXPECT_EQ(icon.presentation->format, PresentationFormat::kDib);
}

TEST(OleObject, WithoutCompObjTheClassIdNamesTheObject) {
  CompoundFileWriter w;
  w.setRootClassId({0x02, 0x00, 0x03, 0x00, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46});
  w.addStream(u"CONTENTS", pattern(10, 4));
  // With no CompObj stream, the root's class id is shown as braced text. There is no presentation,
  // and the suffix falls back to ".ole".
  const OleObject ole = OleObject::load(w.write(), kDrawContent);
  ASSERT_TRUE(ole.valid) << ole.error;
  EXPECT_EQ(ole.className, "{00030002-0000-0000-C000-000000000046}");
  EXPECT_FALSE(ole.presentation.has_value());
  EXPECT_EQ(ole.saveSuffix, ".ole");
}

// One kind of damage: a change to a valid package object and the error it must give.
struct DamageCase {
  DamageCase(std::string n, void (*d)(PackageObject&), std::string e, std::string p = "")
      : name(std::move(n)), damage(d), error(std::move(e)), presentationError(std::move(p)) {}
  std::string name;
  void (*damage)(PackageObject&);
  std::string error;  // of the storage; empty when only the picture is lost
  // Expected presentationError, compared only when `error` is empty.
  std::string presentationError;
};

// Opens `file` and reads every stream below the root: the first error, or "".
std::string readEverything(const Bytes& file) {
  // Reads the storage directly, stream by stream, and returns the message of the first
  // OleFormatError thrown, or "" if none is.
  try {
    CompoundFile compound(file);
    for (uint32_t index : compound.directory().children(CompoundFile::kRoot)) compound.readStream(index);
  } catch (const OleFormatError& e) {
    return e.what();
  }
  return "";
}

std::string PrintToString(const DamageCase& c) { return c.name; }

class Damage : public testing::TestWithParam<DamageCase> {};

// Some damage only shows when a stream that OleObject::load does not read, such as CONTENTS, is
// read. So the storage error is taken from readEverything first and from ole.error otherwise.
// Damage that costs only the picture must leave the object valid, with presentationError set.
TEST_P(Damage, IsReportedWithoutCrashOrHang) {
  PackageObject object;
  GetParam().damage(object);
  const OleObject ole = OleObject::load(object.file, kDrawContent);
  if (GetParam().error.empty()) {
    ASSERT_TRUE(ole.valid) << ole.error;
    EXPECT_FALSE(ole.presentation.has_value());
    EXPECT_EQ(ole.presentationError, GetParam().presentationError);
  } else {
    const std::string error = readEverything(object.file);
    EXPECT_EQ(error.empty() ? ole.error : error, GetParam().error);
    // A storage error must make either the direct read or the load fail.
    EXPECT_FALSE(ole.valid && error.empty());
  }
}

// Overwrites the FAT entry for `sector`, which holds the number of the sector after it in its
// chain.
void setFat(PackageObject& o, uint32_t sector, uint32_t next) {
  put32(o.file, CompoundFileLayout::fatEntryOffset(sector), next);
}

// Patched header offsets follow the compound-file format: 44 is the FAT sector count, 48 the first
// directory sector, 64 the mini FAT sector count, and 76 the first FAT sector listed in the
// header. Directory entry fields: 64 name length, 66 object type, 68 and 72 sibling links, 120
// stream size. CONTENTS spans 10 sectors, so its fourth sector pointing back at its first closes a
// loop. Expected sector numbers come from a fresh PackageObject, which lays out the same file each
// time.
INSTANTIATE_TEST_SUITE_P(
    CompoundFile, Damage,
    testing::Values(
        DamageCase{"BadSignature", [](PackageObject& o) { o.file[0] ^= 1; },
                   "not a compound file (bad signature)"},
        DamageCase{"Truncated header", [](PackageObject& o) { o.file.resize(100); },
                   "compound-file header is truncated"},
        DamageCase{
            "DirectoryChainCycle",
            [](PackageObject& o) { setFat(o, o.layout.firstDirectorySector, o.layout.firstDirectorySector); },
            "FAT chain has a cycle at sector 1"},
        DamageCase{
            "StreamChainCycle",
            [](PackageObject& o) { setFat(o, o.layout.streamStart[2] + 3, o.layout.streamStart[2]); },
            "FAT chain has a cycle at sector " + std::to_string(PackageObject().layout.streamStart[2])},
        DamageCase{"StreamSectorPastTheEnd",
                   [](PackageObject& o) { setFat(o, o.layout.streamStart[2], 900000); },
                   "FAT chain names sector 900000 past the end"},
        DamageCase{"FatSectorPastTheEnd", [](PackageObject& o) { put32(o.file, 76, 77777); },
                   "FAT sector 77777 is past the end"},
        DamageCase{"FatLargerThanTheFile", [](PackageObject& o) { put32(o.file, 44, 0x7FFFFFFF); },
                   "FAT has more sectors than the compound file"},
        DamageCase{"DirectoryPastTheEnd", [](PackageObject& o) { put32(o.file, 48, 4000); },
                   "FAT chain names sector 4000 past the end"},
        DamageCase{
            "MiniChainLoops",
            [](PackageObject& o) {
              // The native stream's third mini sector is pointed back at its first. The stream
              // takes 5 mini sectors, so its chain now loops.
              put32(o.file, o.layout.miniFatEntryOffset(o.layout.streamStart[1] + 2),
                    o.layout.streamStart[1]);
            },
            "mini FAT chain has a cycle at sector " + std::to_string(PackageObject().layout.streamStart[1])},
        DamageCase{"MiniFatLargerThanTheFile", [](PackageObject& o) { put32(o.file, 64, 0x10000000); },
                   "mini FAT has more sectors than the compound file"},
        DamageCase{"StreamSizeBeyondTheFile",
                   [](PackageObject& o) { put32(o.file, o.entry(3) + 120, 0xFFFFFF00); },
                   "stream is larger than the compound file"},
        DamageCase{"MiniStreamSizeBeyondTheFile",
                   [](PackageObject& o) { put32(o.file, o.entry(0) + 120, 0x7FFFFFFF); },
                   "mini stream is larger than the compound file"},
        DamageCase{"SiblingCycle", [](PackageObject& o) { put32(o.file, o.entry(2) + 72, 1); },
                   "directory links form a cycle"},
        DamageCase{"LinkPastTheLastEntry", [](PackageObject& o) { put32(o.file, o.entry(1) + 68, 5000); },
                   "directory link points past the last entry"},
        DamageCase{"RootMissing", [](PackageObject& o) { o.file[o.entry(0) + 66] = 1; },
                   "directory does not start with the root"},
        DamageCase{"NameLengthTooLong", [](PackageObject& o) { o.file[o.entry(1) + 64] = 66; },
                   "directory entry has a bad name length"},
        DamageCase{"NativeLengthBeyondItsStream",
                   [](PackageObject& o) {
                     // Mini sectors are 64 bytes, so the native stream starts streamStart[1] * 64
                     // bytes into the mini stream. Its first four bytes, the declared payload
                     // length, are set far past the stream's end.
                     put32(o.file,
                           CompoundFileLayout::sectorOffset(o.layout.miniStreamStart) +
                               o.layout.streamStart[1] * 64,
                           0x7FFFFFF0);
                   },
                   "Ole10Native stream is truncated"},
        DamageCase{"DibClaimingTwoToThe31Pixels",
                   [](PackageObject& o) {
                     // The storage is replaced by one holding only a presentation, so the object
                     // stays valid and only its picture is refused.
                     CompoundFileWriter w;
                     Bytes dib = rvfwriter::solidDib(3, 2, 0);
                     // A width of 65536 and a height of 32768 in the DIB header make 2^31 pixels.
                     put32(dib, 4, 65536), put32(dib, 8, 32768);
                     w.addStream(kPres0, rvfwriter::presentationStream(8, kDrawContent, 1, 1, dib));
                     o.file = w.write();
                   },
                   "", "DIB is larger than a presentation can be"},
        DamageCase{"DibPixelsTruncated",
                   [](PackageObject& o) {
                     CompoundFileWriter w;
                     Bytes dib = rvfwriter::solidDib(3, 2, 0);
                     // A height of 3000 rows of 3 pixels asks for far more pixel data than the 2
                     // rows written.
                     put32(dib, 8, 3000);
                     w.addStream(kPres0, rvfwriter::presentationStream(8, kDrawContent, 1, 1, dib));
                     o.file = w.write();
                   },
                   "", "DIB pixels are truncated"},
        DamageCase{"DibTooManyColours",
                   [](PackageObject& o) {
                     CompoundFileWriter w;
                     Bytes dib = rvfwriter::solidDib(3, 2, 0);
                     // 8 bits per pixel together with a colour count of 0xFFFFFFFF.
                     dib[14] = 8, put32(dib, 32, 0xFFFFFFFF);
                     w.addStream(kPres0, rvfwriter::presentationStream(8, kDrawContent, 1, 1, dib));
                     o.file = w.write();
                   },
                   "", "DIB has too many colours"},
        DamageCase{"PresentationSizeBeyondItsStream",
                   [](PackageObject& o) {
                     // The presentation stream sits in the mini stream. Its 32-bit size field, 36
                     // bytes in, is set beyond the stream's end.
                     const size_t at = CompoundFileLayout::sectorOffset(o.layout.miniStreamStart) +
                                       o.layout.streamStart[3] * 64 + 36;
                     put32(o.file, at, 0x7FFFFFFF);
                   },
                   "", "presentation stream is truncated"}),
    [](const testing::TestParamInfo<DamageCase>& param) {
      // Test names may hold only letters, digits and underscores, so everything else is dropped:
      // "Truncated header" becomes "Truncatedheader".
      std::string name;
      for (char c : param.param.name) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      }
      return name;
    });

TEST(CompoundFile, AHugeDirectoryIsRejectedBeforeItIsRead) {
  CompoundFileWriter w;
  w.addStream(kCompObj, rvfwriter::compObjStream("Package", "Package"));
  w.addUnusedEntries(CompoundDirectory::kMaxEntries + 10);  // needs DIFAT sectors too
  CompoundFileLayout layout;
  const Bytes file = w.write(&layout);
  // More than 109 FAT sectors means the header's own list of FAT sectors is not enough, so the
  // file also has DIFAT sectors the reader must follow.
  EXPECT_GT(layout.fatSectors, 109u);
  const OleObject ole = OleObject::load(file, kDrawContent);
  EXPECT_FALSE(ole.valid);
  EXPECT_EQ(ole.error, "directory has too many entries");

  CompoundFileWriter fits;
  fits.addStream(kCompObj, rvfwriter::compObjStream("Package", "Package"));
  fits.addUnusedEntries(CompoundDirectory::kMaxEntries - 10);
  // Ten entries under the limit still load.
  EXPECT_TRUE(OleObject::load(fits.write(), kDrawContent).valid);
}

TEST(CompoundFile, EveryTruncationAndEveryChangedByteFailsCleanly) {
  const PackageObject object;
  // Every seventh prefix length is tried, starting from empty. Only the absence of a crash or hang
  // is checked, not the result.
  for (size_t length = 0; length < object.file.size(); length += 7) {
    OleObject::load(std::span(object.file).first(length), kDrawContent);  // must not crash or hang
  }
  Bytes changed = object.file;
  for (size_t at = 0; at < changed.size(); ++at) {
    // Adding 0x81 changes any byte value, since 0x81 is not 0 mod 256. Subtracting it restores the
    // byte before the next one is changed.
    changed[at] += 0x81;
    OleObject::load(changed, kDrawContent);
    changed[at] -= 0x81;
  }
  // Each byte was restored after its change, so the original file must load as before.
  EXPECT_TRUE(OleObject::load(changed, kDrawContent).valid);
}

TEST(BdocHeader, SignatureAspectAndSize) {
  const Bytes storage = PackageObject().file;
  // Builds the header: four signature bytes padded to 12, the aspect at offset 4 and the data size
  // at offset 8, followed by the storage bytes.
  auto data = [&](std::string_view signature, int32_t aspect, int32_t size) {
    Bytes b(signature.begin(), signature.end());
    b.resize(12);
    put32(b, 4, static_cast<uint32_t>(aspect));
    put32(b, 8, static_cast<uint32_t>(size));
    b.insert(b.end(), storage.begin(), storage.end());
    return b;
  };
  const OleObject icon =
      OleObject::loadData(data("BDOC", kDrawIcon, static_cast<int32_t>(storage.size())), false);
  ASSERT_TRUE(icon.valid) << icon.error;
  EXPECT_EQ(icon.drawAspect, kDrawIcon);

  const Bytes old = data("\x10\x00\x20\x00", 0x00400030, static_cast<int32_t>(storage.size()));
  // A header without the BDOC signature is refused when the second argument is false. When it is
  // true, the header loads and drawAspect defaults to kDrawContent.
  EXPECT_EQ(OleObject::loadData(old, false).error, "Invalid stream format");
  const OleObject oldFormat = OleObject::loadData(old, true);
  EXPECT_TRUE(oldFormat.valid);
  EXPECT_EQ(oldFormat.drawAspect, kDrawContent);

  // A size of -1 is refused as negative, and 0x7FFFFFFF as more data than follows. Four bytes
  // alone cannot hold the header.
  EXPECT_EQ(OleObject::loadData(data("BDOC", 1, -1), false).error, "OLE data size is negative");
  EXPECT_EQ(OleObject::loadData(data("BDOC", 1, 0x7FFFFFFF), false).error, "OLE data header is truncated");
  EXPECT_EQ(OleObject::loadData(Bytes{'B', 'D', 'O', 'C'}, false).error, "OLE data header is truncated");
}

}  // namespace
}  // namespace richdoc::ole
