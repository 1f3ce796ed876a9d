// Transacted internal files: page chains of every length, compression, and the damage that
// must end in an error rather than a hang or a huge allocation.
#include <gtest/gtest.h>

#include <cstring>

#include "dbengine/page/TABSInternalDBTransactedAccessFile.h"
#include "tests/dbengine/page/PageFixture.h"
#include "tests/support/CaseName.h"

using namespace dbengine;
using namespace enginetest;

namespace {

std::vector<uint8_t> pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  // A fixed, varied byte pattern that makes misplaced or shifted chunks show up: i=0 gives 0, i=1
  // gives 131, and i=7 gives (917 + 1) % 256 = 150.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 131 + i / 7) % 256);
  return bytes;
}

// Each page carries 4056 content bytes. The first page gives 10 of them to the file header, the
// page offsets 40..49 that kStored, kDecompressed and kAlgorithm point into, so 4046 bytes fit
// before a second page is needed.
constexpr size_t kFirstPageContent = 4056 - 10;

}  // namespace

struct ChainCase {
  size_t size;
  dbwriter::Compression compression;
};

class TransactedFile : public PageFixture, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(TransactedFile, ReadsBackWhatWasStored) {
  // Each case writes its content, reads the header through GetFileSize, reads everything back, and
  // then reads just the first half.
  const auto content = pattern(GetParam().size);
  dbwriter::DatabaseBuilder builder;
  const int32_t start =
      builder.writeTransactedFile(PageType::kTableMetaData, content, GetParam().compression);
  open(builder.build());
  TABSInternalDBTransactedAccessFile file(*pages, PageType::kTableMetaData);
  file.OpenFile(start);
  // GetFileSize returns the whole header, not only a size.
  const InternalFileHeader header = file.GetFileSize(1);
  EXPECT_EQ(header.DecompressedSize, static_cast<int32_t>(content.size()));
  EXPECT_EQ(header.CompressionAlgorithm, static_cast<uint8_t>(GetParam().compression));
  EXPECT_EQ(file.ReadAll(1), content);
  const int64_t half = static_cast<int64_t>(content.size() / 2);
  // For sizes 0 and 1, half is 0, so this also checks that a zero-length read gives an empty
  // vector.
  EXPECT_EQ(file.ReadFile(1, half), std::vector<uint8_t>(content.begin(), content.begin() + half));
}

// The sizes cover empty, one byte, an exactly full first page, one byte over it, exactly two full
// pages, and a many-page chain. 30000 bytes need 1 + ceil((30000 - 4046) / 4056) = 8 pages.
INSTANTIATE_TEST_SUITE_P(Sizes, TransactedFile,
                         ::testing::Values(ChainCase{0, dbwriter::Compression::kNone},
                                           ChainCase{1, dbwriter::Compression::kNone},
                                           ChainCase{kFirstPageContent, dbwriter::Compression::kNone},
                                           ChainCase{kFirstPageContent + 1, dbwriter::Compression::kNone},
                                           ChainCase{kFirstPageContent + 4056, dbwriter::Compression::kNone},
                                           ChainCase{30000, dbwriter::Compression::kNone},
                                           ChainCase{0, dbwriter::Compression::kZlib},
                                           ChainCase{412, dbwriter::Compression::kZlib},
                                           ChainCase{30000, dbwriter::Compression::kZlib},
                                           ChainCase{412, dbwriter::Compression::kBzip2},
                                           ChainCase{30000, dbwriter::Compression::kBzip2}),
                         [](const auto& testCase) {
                           // Test names must be unique, so each name joins the size with the
                           // enum's integer value.
                           return std::to_string(testCase.param.size) + "bytes_compression" +
                                  std::to_string(static_cast<int>(testCase.param.compression));
                         });

TEST_F(PageFixture, ContentFillingTheFirstPageNeedsNoSecondPage) {
  dbwriter::DatabaseBuilder builder;
  const int32_t exact = builder.writeTransactedFile(PageType::kTableMetaData, pattern(kFirstPageContent));
  const int32_t over = builder.writeTransactedFile(PageType::kTableMetaData, pattern(kFirstPageContent + 1));
  open(builder.build());
  // NextPageNo -1 marks a page with no successor.
  EXPECT_EQ(pages->Pin(1, exact, PageType::kTableMetaData)->NextPageNo(), -1);
  const int32_t next = pages->Pin(1, over, PageType::kTableMetaData)->NextPageNo();
  EXPECT_NE(next, -1);
  TABSInternalDBTransactedAccessFile file(*pages, PageType::kTableMetaData);
  file.OpenFile(over);
  // The last byte lives alone on the second page, so this checks that the chain is followed to the
  // end.
  EXPECT_EQ(file.ReadAll(1).back(), pattern(kFirstPageContent + 1).back());
}

TEST_F(PageFixture, CompressedSizesDifferFromDecompressed) {
  std::vector<uint8_t> content(412, 'a');
  dbwriter::DatabaseBuilder builder;
  const int32_t start =
      builder.writeTransactedFile(PageType::kTableMetaData, content, dbwriter::Compression::kZlib);
  open(builder.build());
  TABSInternalDBTransactedAccessFile file(*pages, PageType::kTableMetaData);
  file.OpenFile(start);
  const auto header = file.GetFileSize(1);
  // 412 copies of 'a' compress well, so the stored size is smaller than the decompressed size.
  EXPECT_LT(header.StoredSize, header.DecompressedSize);
  // GetSize reports the decompressed size.
  EXPECT_EQ(file.GetSize(1), 412);
}

TEST_F(PageFixture, ClosedFileAndOversizedRequests) {
  dbwriter::DatabaseBuilder builder;
  const int32_t start = builder.writeTransactedFile(PageType::kTableMetaData, pattern(100));
  open(builder.build());
  TABSInternalDBTransactedAccessFile file(*pages, PageType::kTableMetaData);
  EXPECT_EQ(raisedBy([&] { file.ReadFile(1, 1); }).message,
            "Cannot perform this operation (ReadFile) on closed internal file");
  EXPECT_EQ(raisedBy([&] { file.GetSize(1); }).message,
            "Cannot perform this operation (GetSize) on closed internal file");
  file.OpenFile(start);
  // Asking for one byte more than the file holds raises, and the message gives both sizes.
  EXPECT_EQ(raisedBy([&] { file.ReadFile(1, 101); }).message,
            "Cannot Read internal file. FileSize=100. ReadSize=101");
  TABSInternalDBTransactedAccessFile wrongType(*pages, PageType::kTableList);
  // Opening with the wrong expected type succeeds here. The mismatch only raises (20153) when
  // ReadAll pins the pages.
  wrongType.OpenFile(start);
  EXPECT_EQ(raisedBy([&] { wrongType.ReadAll(1); }).code, 20153);
}

// Damage to a three-page file, each case a mutation of the sound image and the error it must
// raise; none may hang or allocate what the file cannot back.
struct Damage {
  const char* name;
  std::function<void(std::vector<uint8_t>& image, int32_t start, int32_t second, int32_t third)> mutate;
  int code;
};

class DamagedChain : public PageFixture, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedChain, RaisesInsteadOfLooping) {
  dbwriter::DatabaseBuilder builder;
  // 10000 bytes need three pages (4046 + 4056 < 10000 ≤ 4046 + 2 × 4056).
  const int32_t start = builder.writeTransactedFile(PageType::kTableMetaData, pattern(10000));
  const auto compressedStart =
      builder.writeTransactedFile(PageType::kTableMostUpdated, pattern(10000), dbwriter::Compression::kZlib);
  auto image = builder.build();
  (void)compressedStart;
  // Each mutation takes the file's pages to be start, start + 1 and start + 2.
  GetParam().mutate(image, start, start + 1, start + 2);
  open(image);
  TABSInternalDBTransactedAccessFile file(*pages, PageType::kTableMetaData);
  file.OpenFile(start);
  EXPECT_EQ(raisedBy([&] { file.ReadAll(1); }).code, GetParam().code);
}

namespace {

void putI32(std::vector<uint8_t>& image, size_t offset, int32_t value) {
  // Copies the value's bytes in host byte order.
  std::memcpy(image.data() + offset, &value, 4);
}
// Same layout as PageFixture::at: a 380-byte lead, then 4096 bytes per page. For example, page 4
// at offset 41 is 380 + 16384 + 41 = 16805.
size_t pageAt(int32_t page, size_t offset = 0) { return 380 + static_cast<size_t>(page) * 4096 + offset; }
// Page offset of the next-page number that the mutations rewrite.
constexpr size_t kNext = 10;
constexpr size_t kStored = 40 + 1;
constexpr size_t kDecompressed = 40 + 5;
constexpr size_t kAlgorithm = 40 + 9;

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Mutations, DamagedChain,
    ::testing::Values(
        Damage{"ThirdPageLoopsToFirst",
               [](auto& im, int32_t s, int32_t, int32_t third) {
                 // The third page links back to the first. The sizes are raised to 50000, beyond
                 // the three pages' 12158 bytes, so the read keeps following links until the loop
                 // is caught.
                 putI32(im, pageAt(third, kNext), s);
                 putI32(im, pageAt(s, kStored), 50000);
                 putI32(im, pageAt(s, kDecompressed), 50000);
               },
               30388},
        Damage{"PageLoopsToItself",
               [](auto& im, int32_t s, int32_t, int32_t) { putI32(im, pageAt(s, kNext), s); }, 30388},
        Damage{"ChainEndsEarly",
               [](auto& im, int32_t, int32_t m, int32_t) { putI32(im, pageAt(m, kNext), -1); }, 30388},
        Damage{"ChainLeavesTheFile",
               [](auto& im, int32_t, int32_t m, int32_t) { putI32(im, pageAt(m, kNext), 90000); }, 20299},
        Damage{"ChainIntoForeignPage",
               [](auto& im, int32_t, int32_t m, int32_t) { putI32(im, pageAt(m, kNext), 2); }, 20153},
        Damage{"NegativeSizes",
               [](auto& im, int32_t s, int32_t, int32_t) {
                 // Negative sizes raise 30387.
                 putI32(im, pageAt(s, kStored), -5);
                 putI32(im, pageAt(s, kDecompressed), -5);
               },
               30387},
        Damage{"UnknownCompression",
               [](auto& im, int32_t s, int32_t, int32_t) { im[pageAt(s, kAlgorithm)] = 3; }, 20189},
        Damage{"NotAZlibStream", [](auto& im, int32_t s, int32_t, int32_t) { im[pageAt(s, kAlgorithm)] = 1; },
               20189},
        Damage{"HugeClaimedSize",
               [](auto& im, int32_t s, int32_t, int32_t) {
                 im[pageAt(s, kAlgorithm)] = 1;
                 // The read still raises 20189 rather than allocating for the INT32_MAX claim.
                 putI32(im, pageAt(s, kDecompressed), 0x7FFFFFFF);
               },
               20189},
        Damage{"HugeStoredSize",
               [](auto& im, int32_t s, int32_t, int32_t) {
                 // A stored size far past what the three pages hold ends the same way as a chain
                 // that stops early (30388).
                 putI32(im, pageAt(s, kStored), 0x7FFFFFFF);
                 im[pageAt(s, kAlgorithm)] = 2;
               },
               30388}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PageFixture, CompressedStreamOfTheWrongLengthIsDamage) {
  const auto content = pattern(5000);
  dbwriter::DatabaseBuilder builder;
  const int32_t start =
      builder.writeTransactedFile(PageType::kTableMetaData, content, dbwriter::Compression::kZlib);
  auto image = builder.build();
  putI32(image, pageAt(start, kDecompressed), 4999);  // stream yields one byte more
  open(image);
  TABSInternalDBTransactedAccessFile file(*pages, PageType::kTableMetaData);
  file.OpenFile(start);
  // A decompressed length that differs from the header's claim raises this message.
  EXPECT_EQ(raisedBy([&] { file.ReadAll(1); }).message,
            "Table file decompression error. Possible table corruption");
}
