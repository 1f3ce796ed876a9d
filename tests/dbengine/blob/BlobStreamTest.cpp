// The compressed BLOB stream over stored bytes in memory: block index, reads in any size,
// seeking, and every way the stored blocks can be damaged.
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "dbengine/blob/TABSCompressedBLOBStream.h"
#include "dbwriter/BlobWriter.h"
#include "tests/dbengine/support/EngineTestSupport.h"

using namespace dbengine;
using enginetest::raisedBy;

namespace {

// Text-like bytes that compress a few times over, like a document.
std::vector<uint8_t> documentBytes(size_t size, uint32_t seed = 7) {
  // A fixed seed gives the same bytes on each run; words come from a set of eight, and about one
  // word in five is followed by a random byte, so the text does not compress trivially.
  std::mt19937 random(seed);
  const char* words[] = {"quill ", "vault ", "note ", "item ", "\\par ", "{\\rtf1 ", "page ", "0123 "};
  std::vector<uint8_t> out;
  while (out.size() < size) {
    const char* w = words[random() % 8];
    out.insert(out.end(), w, w + std::strlen(w));
    if (random() % 5 == 0) out.push_back(static_cast<uint8_t>(random()));
  }
  // The last word may overshoot, so the result is cut to exactly size bytes.
  out.resize(size);
  return out;
}

// Block count and uncompressed size come from the encoder, but the algorithm and block size must
// be passed to match the format that encoded the bytes; the damage cases show the error raised
// when they differ.
TABSBLOBDescriptor descriptorFor(const dbwriter::EncodedBlob& encoded, uint8_t algorithm, int32_t blockSize) {
  TABSBLOBDescriptor d;
  d.BlockSize = blockSize;
  d.NumBlocks = encoded.numBlocks;
  d.UncompressedSize = encoded.uncompressedSize;
  d.CompressionAlgorithm = static_cast<TABSCompressionAlgorithm>(algorithm);
  return d;
}

// The stream reads the stored bytes from memory through MemoryBlobData; repair is passed on
// unchanged.
std::unique_ptr<TABSCompressedBLOBStream> streamOver(std::vector<uint8_t> stored, const TABSBLOBDescriptor& d,
                                                     bool repair = false) {
  return std::make_unique<TABSCompressedBLOBStream>(std::make_shared<MemoryBlobData>(std::move(stored)), d,
                                                    repair);
}

// Reads until Read returns 0; the chunk size sets each request, so chunks of 1, 7 or 4097 cross
// the block boundaries at different points.
std::vector<uint8_t> readAll(TABSCompressedBLOBStream& s, size_t chunk) {
  std::vector<uint8_t> out;
  std::vector<uint8_t> buffer(chunk);
  while (size_t n = s.Read(buffer.data(), buffer.size()))
    out.insert(out.end(), buffer.begin(), buffer.begin() + n);
  return out;
}

// Writes a native-endian int32 over four stored bytes; used to damage block header fields.
void putI32(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
  std::memcpy(bytes.data() + at, &value, 4);
}

}  // namespace

// 231465 bytes in blocks of 102400 make three blocks: two full blocks and one of 26665.
class ThreeBlockDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    value = documentBytes(231465);
    dbwriter::BlobFieldFormat format{1, 1, 102400};
    encoded = dbwriter::encodeBlob(value, format);
    descriptor = descriptorFor(encoded, 1, 102400);
  }
  std::vector<uint8_t> value;
  dbwriter::EncodedBlob encoded;
  TABSBLOBDescriptor descriptor;
};

TEST_F(ThreeBlockDocument, ReadsBackIdenticallyInOneCallAndByteByByte) {
  ASSERT_EQ(encoded.numBlocks, 3);
  // The first block starts at 0, and its compressed data starts at 20, after the block header.
  EXPECT_EQ(encoded.blockOffsets[0], 0);
  EXPECT_EQ(encoded.stored[0 + 20], 0x78);  // zlib header at level 1
  EXPECT_EQ(encoded.stored[0 + 21], 0x01);

  auto whole = streamOver(encoded.stored, descriptor);
  EXPECT_EQ(whole->Size(), 231465);
  // The buffer is larger than the value, so Read returns only the 231465 bytes there are.
  std::vector<uint8_t> out(300000);
  EXPECT_EQ(whole->Read(out.data(), out.size()), 231465u);
  out.resize(231465);
  EXPECT_EQ(out, value);
  EXPECT_EQ(whole->Read(out.data(), 1), 0u) << "nothing past the end";

  auto bytewise = streamOver(encoded.stored, descriptor);
  EXPECT_EQ(readAll(*bytewise, 1), value);
  auto odd = streamOver(encoded.stored, descriptor);
  EXPECT_EQ(readAll(*odd, 4097), value);
  EXPECT_LT(odd->CompressionRate(), 1.0);
}

TEST_F(ThreeBlockDocument, SeeksToUncompressedPositionsAcrossBlocks) {
  auto s = streamOver(encoded.stored, descriptor);
  // Positions sit on block edges: 102399 ends block 1, 102400 and 204800 start blocks 2 and 3,
  // 231464 is the last byte, and 5 seeks back into block 1.
  for (int64_t pos : {0LL, 102399LL, 102400LL, 204800LL, 231464LL, 5LL}) {
    s->Seek(pos, TABSCompressedBLOBStream::SeekOrigin::soBeginning);
    uint8_t b[3] = {};
    const size_t n = s->Read(b, 3);
    // At 231464 only 1 byte remains, so min(3, 231465 - pos) is 1.
    ASSERT_EQ(n, static_cast<size_t>(std::min<int64_t>(3, 231465 - pos)));
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(b[i], value[pos + i]) << pos;
  }
  // From the end, -10 gives 231455, and 4 more from there gives 231459; positions past the end or
  // before 0 raise 10079.
  EXPECT_EQ(s->Seek(-10, TABSCompressedBLOBStream::SeekOrigin::soEnd), 231455);
  EXPECT_EQ(s->Seek(4, TABSCompressedBLOBStream::SeekOrigin::soCurrent), 231459);
  EXPECT_EQ(raisedBy([&] { s->Seek(7, TABSCompressedBLOBStream::SeekOrigin::soEnd); }).code, 10079);
  EXPECT_EQ(raisedBy([&] { s->Seek(-1, TABSCompressedBLOBStream::SeekOrigin::soBeginning); }).code, 10079);
}

TEST_F(ThreeBlockDocument, ChecksumComputedTheZlibWayIsRejected) {
  // Header of block 2 carries zlib's crc32 of its bytes instead of the engine CRC.
  const size_t at = static_cast<size_t>(encoded.blockOffsets[1]);
  // Block 2 covers value bytes 102400 to 204799.
  const auto block = std::span<const uint8_t>(value).subspan(102400, 102400);
  const uint32_t zlibStyle = static_cast<uint32_t>(crc32(0, block.data(), static_cast<uInt>(block.size())));
  ASSERT_NE(zlibStyle, engineCrc(block));
  auto stored = encoded.stored;
  // Offset 8 of the block header holds the block's CRC.
  std::memcpy(stored.data() + at + 8, &zlibStyle, 4);
  auto s = streamOver(stored, descriptor);
  std::vector<uint8_t> out(102400);
  EXPECT_EQ(s->Read(out.data(), out.size()), 102400u) << "block 1 is sound";
  // The failure appears only when a read reaches block 2; the message gives the computed engine
  // CRC and the stored value.
  const auto raised = raisedBy([&] { s->Read(out.data(), 1); });
  EXPECT_EQ(raised.code, 10089);
  EXPECT_EQ(raised.message, "Decompress buffer failed. CheckSum = " + std::to_string(engineCrc(block)) +
                                ", Header.Crc32 = " + std::to_string(zlibStyle));
}

TEST_F(ThreeBlockDocument, EveryTruncationFailsWithAStreamError) {
  std::vector<uint8_t> out(300000);
  // Cuts run from 0 bytes upward in steps of 97, so they fall both in headers and in data.
  for (size_t size = 0; size < encoded.stored.size(); size += 97) {
    std::vector<uint8_t> cut(encoded.stored.begin(), encoded.stored.begin() + static_cast<ptrdiff_t>(size));
    const int code = raisedBy([&] {
                       auto s = streamOver(cut, descriptor);
                       s->Read(out.data(), out.size());
                     }).code;
    // Depending on where a cut falls, the error is one of these three codes.
    EXPECT_TRUE(code == 10082 || code == 10083 || code == 10086) << "size " << size << " code " << code;
  }
}

TEST_F(ThreeBlockDocument, RepairModeKeepsTheBlocksThatAreWhole) {
  // Keeps blocks 1 and 2 and 10 bytes of block 3; with repair, the two whole blocks read back, and
  // block 3 still raises 10086.
  std::vector<uint8_t> cut(encoded.stored.begin(), encoded.stored.begin() + encoded.blockOffsets[2] + 10);
  auto s = streamOver(cut, descriptor, true);
  std::vector<uint8_t> out(204800);
  EXPECT_EQ(s->Read(out.data(), out.size()), 204800u);
  EXPECT_EQ(raisedBy([&] { s->Read(out.data(), 1); }).code, 10086);
}

// name becomes the test name suffix, damage edits the stored bytes or the descriptor, and code is
// the error expected.
struct DamageCase {
  const char* name;
  std::function<void(std::vector<uint8_t>&, TABSBLOBDescriptor&)> damage;
  int code;
};

class DamagedBlocks : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedBlocks, RaiseTheirCode) {
  const auto value = documentBytes(5000);
  // 5000 bytes in 2048-byte blocks give three blocks of 2048, 2048 and 904 bytes.
  auto encoded = dbwriter::encodeBlob(value, {1, 6, 2048});
  auto descriptor = descriptorFor(encoded, 1, 2048);
  ASSERT_EQ(encoded.numBlocks, 3);
  GetParam().damage(encoded.stored, descriptor);
  // Construction and reading both run inside raisedBy, so an error from either one counts.
  const auto raised = raisedBy([&] {
    auto s = streamOver(encoded.stored, descriptor);
    std::vector<uint8_t> out(6000);
    s->Read(out.data(), out.size());
  });
  EXPECT_EQ(raised.code, GetParam().code) << raised.message;
}

// The byte cases edit the first block header at offsets 0, 4, 8 and 12, or the deflate data after
// its two-byte zlib header. Among the descriptor cases, 9000 bytes exceed the 6144 that three
// blocks hold (10090), while 2 blocks hold only 4096 of the 5000 (10086). Header block sizes of
// 2000 and 2100 both differ from the 2048 written (10088).
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedBlocks,
    ::testing::Values(
        DamageCase{"ZeroBlockSize", [](auto&, auto& d) { d.BlockSize = 0; }, 20149},
        DamageCase{"NegativeValueSize", [](auto&, auto& d) { d.UncompressedSize = -1; }, 20248},
        DamageCase{"HeaderStepPastTheEnd", [](auto& s, auto&) { putI32(s, 12, 1 << 30); }, 10083},
        DamageCase{"HeaderStepBackwards", [](auto& s, auto&) { putI32(s, 12, 3); }, 10083},
        DamageCase{"MoreBlocksThanStored", [](auto&, auto& d) { d.NumBlocks = 1000000000; }, 10082},
        DamageCase{"CompressedSizePastTheEnd", [](auto& s, auto&) { putI32(s, 0, 1 << 30); }, 10086},
        DamageCase{"DeflateDataBroken", [](auto& s, auto&) { s[22] ^= 0xFF, s[23] ^= 0xFF, s[24] ^= 0xFF; },
                   10087},
        DamageCase{"BlockLongerThanHeaderSays", [](auto& s, auto&) { putI32(s, 4, 2000); }, 10088},
        DamageCase{"BlockShorterThanHeaderSays", [](auto& s, auto&) { putI32(s, 4, 2100); }, 10088},
        DamageCase{"PpmCannotBeDecoded",
                   [](auto&, auto& d) { d.CompressionAlgorithm = TABSCompressionAlgorithm::acaPPM; }, 10087},
        DamageCase{"WrongAlgorithmForTheBytes",
                   [](auto&, auto& d) { d.CompressionAlgorithm = TABSCompressionAlgorithm::acaBZIP; }, 10087},
        DamageCase{"ValueLongerThanItsLastBlock", [](auto&, auto& d) { d.UncompressedSize = 9000; }, 10090},
        DamageCase{"ValueLongerThanItsBlockList", [](auto&, auto& d) { d.NumBlocks = 2; }, 10086},
        DamageCase{"ChecksumFlipped", [](auto& s, auto&) { s[8] ^= 1; }, 10089}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Algorithm 2 with the same 102400-byte blocks, read back in 7777-byte chunks.
TEST(BlobStream, Bzip2BlocksReadBack) {
  const auto value = documentBytes(250000, 3);
  const auto encoded = dbwriter::encodeBlob(value, {2, 9, 102400});
  auto s = streamOver(encoded.stored, descriptorFor(encoded, 2, 102400));
  EXPECT_EQ(readAll(*s, 7777), value);
}

TEST(BlobStream, UncompressedDataIsReadStraightAndMustBeComplete) {
  const auto value = documentBytes(90);
  TABSBLOBDescriptor d;
  // With only the size set, the stored bytes are read as they are.
  d.UncompressedSize = 90;
  auto s = streamOver(value, d);
  EXPECT_EQ(readAll(*s, 7), value);
  d.UncompressedSize = 91;
  // A claim of 91 bytes over 90 stored raises 10081 at construction; with repair the stream is
  // accepted and reports the 90 bytes that exist.
  EXPECT_EQ(raisedBy([&] { streamOver(value, d); }).code, 10081);
  auto repaired = streamOver(value, d, true);
  EXPECT_EQ(repaired->Size(), 90);
}

TEST(BlobStream, EmptyValueHasNothingToRead) {
  TABSBLOBDescriptor d;
  // No bytes are stored and the size is 0, so Size is 0 and Read returns nothing, although zlib
  // and a block size are set.
  d.CompressionAlgorithm = TABSCompressionAlgorithm::acaZLIB;
  d.BlockSize = 102400;
  auto s = streamOver({}, d);
  uint8_t b = 0;
  EXPECT_EQ(s->Size(), 0);
  EXPECT_EQ(s->Read(&b, 1), 0u);
}
