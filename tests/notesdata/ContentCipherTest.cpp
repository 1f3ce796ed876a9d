// Content key, password digest and the block and tail rules of the content cipher.
#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>

#include "bookbuilder/ContentEncryptor.h"
#include "notesdata/cipher/ContentCipher.h"
#include "tests/support/CaseName.h"

namespace notesdata {
namespace {

// Turns each pair of hex digits into a byte; a last unpaired digit is ignored.
std::vector<uint8_t> fromHex(std::string_view hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// Copies a fixed-size key or digest into a vector so it compares directly with fromHex results.
template <size_t N>
std::vector<uint8_t> vec(const std::array<uint8_t, N>& a) {
  return {a.begin(), a.end()};
}

// Bytes i * 7 + 3 wrapped to 0..255, e.g. 3, 10, 17; because 7 is odd, no value repeats within 256
// bytes.
std::vector<uint8_t> counting(size_t size) {
  std::vector<uint8_t> data(size);
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(i * 7 + 3);
  return data;
}

// Hands out at most `step` bytes per read, as a BLOB stream over several pages may.
class TrickleSource : public MemorySource {
 public:
  TrickleSource(std::span<const uint8_t> bytes, size_t step) : MemorySource(bytes), step_(step) {}
  size_t read(std::span<uint8_t> buffer) override {
    // Shortens the caller's buffer to at most step_ bytes, so a read may end in the middle of a
    // 16-byte block.
    return MemorySource::read(buffer.first(std::min(buffer.size(), step_)));
  }

 private:
  size_t step_;
};

class CountingBusy : public BusyIndicator {
 public:
  // begin raises both counters and end lowers only depth, so depth back at 0 shows every begin was
  // matched by an end.
  void begin() override { ++depth, ++begins; }
  void end() noexcept override { --depth; }
  int depth = 0;
  int begins = 0;
};

class FailingSink : public ByteSink {
 public:
  // Fails on the first write, making DecryptContent throw part-way.
  void write(std::span<const uint8_t>) override { throw std::runtime_error("disk full"); }
};

TEST(ContentCipher, KeyAndDigestKnownAnswers) {
  // MD5(password || salt) and 1001 further rounds, for the default salt.
  EXPECT_EQ(vec(MakeContentKey("")), fromHex("71fbfbdce3b4d7985c7fb5748d09e6b8"));
  EXPECT_EQ(vec(MakeContentKey("secret")), fromHex("e5d4e2225b5735a5feb242a1916eb1cf"));
  EXPECT_EQ(vec(PasswordDigest("")), fromHex("720ca47541e62b2d64c6766fb20715c9"));
  EXPECT_EQ(vec(PasswordDigest("secret")), fromHex("a4a812f2f50c7e596d2b593befafa97f"));
  // Non-ASCII passwords hash as their UTF-8 bytes.
  EXPECT_EQ(vec(PasswordDigest("p\xC3\xA4ssw\xC3\xB6rd")), fromHex("981c79bf0db8f5fbae47670847f1ad6c"));
  // Another salt is another key.
  ContentSalt other = *ContentSalt::fromHex("000102030405060708090a0b0c0d0e0f");
  EXPECT_NE(MakeContentKey("secret", other), MakeContentKey("secret"));
}

TEST(ContentCipher, AesKnownAnswerForOneBlock) {
  ContentKey key;
  // Key bytes 0, 1, 2 and so on.
  std::iota(key.begin(), key.end(), uint8_t{0});
  auto data = fromHex("69c4e0d86a7b0430d8cdb78070b4c55a");
  DecryptBlocks(data, key);
  EXPECT_EQ(data, fromHex("00112233445566778899aabbccddeeff"));
  // Encrypting the result must give back the original block.
  bookbuilder::EncryptBlocks(data, key);
  EXPECT_EQ(data, fromHex("69c4e0d86a7b0430d8cdb78070b4c55a"));
}

TEST(ContentCipher, DecryptContentKnownAnswerWithTail) {
  // 32 bytes, two whole blocks, that decrypt under "secret" with the default salt to the bytes 0
  // to 31.
  auto stored = fromHex("6549a7576f6d3a7dc4fc4f4c07a17955bc15d514eaac1a08c706cefd17a2a1d7");
  stored.push_back(0x20);  // the 33rd byte is stored plain
  MemorySource source(stored);
  VectorSink sink;
  DecryptContent(source, "secret", sink);
  std::vector<uint8_t> expected(33);
  std::iota(expected.begin(), expected.end(), uint8_t{0});
  EXPECT_EQ(sink.bytes(), expected);
}

class CipherLengthTest : public ::testing::TestWithParam<size_t> {};

TEST_P(CipherLengthTest, WholeBlocksEncipheredTailKeptPlain) {
  const size_t length = GetParam();
  auto plain = counting(length);
  auto stored = bookbuilder::EncryptContent(plain, "secret");
  // No padding: stored data is exactly as long as the plain data.
  ASSERT_EQ(stored.size(), length);
  // whole rounds down to a multiple of 16, e.g. 8207 gives 8192 and a plain tail of 15 bytes.
  const size_t whole = length - length % 16;
  EXPECT_TRUE(std::equal(stored.begin() + whole, stored.end(), plain.begin() + whole));
  for (size_t block = 0; block < whole; block += 16) {
    EXPECT_FALSE(std::equal(stored.begin() + block, stored.begin() + block + 16, plain.begin() + block))
        << block;
  }
  // Reading in any slices gives the same plain text: blocks count from the start of the data.
  for (size_t step : {size_t{1}, size_t{7}, size_t{8192}, size_t{100000}}) {
    TrickleSource source(stored, step);
    VectorSink sink;
    DecryptContent(source, "secret", sink);
    EXPECT_EQ(sink.bytes(), plain) << "step " << step;
  }
}

// Lengths cover empty data, less than a block, one exact block, a block and a byte, and values on
// and around 8192.
INSTANTIATE_TEST_SUITE_P(Lengths, CipherLengthTest,
                         ::testing::Values(0, 15, 16, 33, 8191, 8192, 8200, 8207, 20000),
                         [](const auto& testCase) { return "bytes" + std::to_string(testCase.param); });

TEST(ContentCipher, DecryptsFromTheStartWhateverThePosition) {
  auto plain = counting(40);
  auto stored = bookbuilder::EncryptContent(plain, "");
  MemorySource source(stored);
  // Seeking to 17 before the call makes no difference: all 40 bytes come back.
  source.seek(17);
  VectorSink sink;
  DecryptContent(source, "", sink);
  EXPECT_EQ(sink.bytes(), plain);
}

TEST(ContentCipher, WrongPasswordGivesOtherBytesWithoutError) {
  auto plain = counting(48);
  auto stored = bookbuilder::EncryptContent(plain, "right");
  MemorySource source(stored);
  VectorSink sink;
  // Nothing here checks the password: the output has the plain length but other bytes.
  DecryptContent(source, "wrong", sink);
  EXPECT_EQ(sink.bytes().size(), plain.size());
  EXPECT_NE(sink.bytes(), plain);
}

TEST(ContentCipher, BusyPeriodEndsAlsoOnFailure) {
  auto stored = counting(100);
  CountingBusy busy;
  {
    MemorySource source(stored);
    VectorSink sink;
    DecryptContent(source, "x", sink, ContentSalt::Default(), &busy);
  }
  {
    MemorySource source(stored);
    FailingSink sink;
    // The sink's runtime_error passes through DecryptContent unchanged.
    EXPECT_THROW(DecryptContent(source, "x", sink, ContentSalt::Default(), &busy), std::runtime_error);
  }
  EXPECT_EQ(busy.begins, 2);
  EXPECT_EQ(busy.depth, 0);
}

TEST(ContentSalt, HexSettingRoundTripsAndRefusesJunk) {
  const auto& salt = ContentSalt::Default();
  // toHex writes capitals; fromHex also accepts lowercase.
  EXPECT_EQ(salt.toHex(), "656616B1C9676FF4751089F373253306");
  EXPECT_EQ(ContentSalt::fromHex(salt.toHex()), salt);
  EXPECT_EQ(ContentSalt::fromHex("656616b1c9676ff4751089f373253306"), salt);
  // One digit short and a non-hex 'G' both give an empty optional.
  EXPECT_FALSE(ContentSalt::fromHex("656616B1C9676FF4751089F37325330"));
  EXPECT_FALSE(ContentSalt::fromHex("656616B1C9676FF4751089F37325330G"));
}

}  // namespace
}  // namespace notesdata
