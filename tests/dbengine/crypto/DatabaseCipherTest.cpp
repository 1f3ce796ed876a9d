// The keyed database cipher: control-block check with the fill-byte search, wrong and empty
// passwords, and the refusal of cipher numbers the engine cannot decipher.
#include <gtest/gtest.h>

#include "dbengine/base/EABSException.h"
#include "dbengine/base/EngineCrc.h"
#include "dbengine/crypto/DatabaseCipher.h"
#include "tests/dbengine/crypto/CryptoTestSupport.h"

using namespace dbengine;
using cryptotest::pattern;

namespace {

// bytes holds the enciphered block, crc the CRC of the block before enciphering.
struct ControlBlock {
  std::vector<uint8_t> bytes;
  uint32_t crc;
};

// What a writer stores: 256 bytes in 0..254, the CRC of the plain block, then enciphered.
ControlBlock makeControlBlock(uint8_t number, std::string_view password, uint8_t fill) {
  ControlBlock out{pattern(DatabaseCipher::kControlBlockSize, 7), 0};
  // Folds each byte into 0..254, so a pattern byte of 255 becomes 0 and 254 stays 254.
  for (auto& b : out.bytes) b %= 255;
  // The CRC is taken before encipher, so checkControlBlock can only match it after deciphering
  // with the right key and fill byte.
  out.crc = engineCrc(out.bytes);
  auto cipher = DatabaseCipher::create(number, password);
  cipher->setFillByte(fill);
  cipher->encipher(out.bytes);
  return out;
}

class DatabaseCipherByNumber : public testing::TestWithParam<uint8_t> {};

// For each fill byte written, including both ends 0x00 and 0xff, a fresh cipher must recover that
// value through checkControlBlock.
TEST_P(DatabaseCipherByNumber, RightPasswordFindsAnyFillByte) {
  for (int fill : {0x00, 0x01, 0x7f, 0xff}) {
    const auto block = makeControlBlock(GetParam(), "s3cret", static_cast<uint8_t>(fill));
    auto cipher = DatabaseCipher::create(GetParam(), "s3cret");
    EXPECT_EQ(cipher->cipherNumber(), GetParam());
    ASSERT_TRUE(cipher->checkControlBlock(block.bytes, block.crc)) << fill;
    EXPECT_EQ(cipher->fillByte(), fill);

    // The found fill byte is the one pages are then deciphered with.
    const auto plain = pattern(4056, 3);
    // A separate writer is given the fill explicitly, while cipher deciphers with only the fill
    // its control-block check found.
    auto writer = DatabaseCipher::create(GetParam(), "s3cret");
    writer->setFillByte(static_cast<uint8_t>(fill));
    auto page = plain;
    writer->encipher(page);
    cipher->decipher(page);
    EXPECT_EQ(page, plain);
  }
}

// A missing last character, a trailing space and a changed case all fail, and after each failure
// fillByte() still reports kDefaultFillByte.
TEST_P(DatabaseCipherByNumber, WrongOrEmptyPasswordFails) {
  const auto block = makeControlBlock(GetParam(), "s3cret", 0x42);
  for (std::string_view password : {"", "s3cre", "s3cret ", "S3cret"}) {
    auto cipher = DatabaseCipher::create(GetParam(), password);
    EXPECT_FALSE(cipher->checkControlBlock(block.bytes, block.crc)) << password;
    EXPECT_EQ(cipher->fillByte(), DatabaseCipher::kDefaultFillByte);
  }
}

// Number 3 is left out because create refuses it, as UnsupportedNumbersRaise30447 checks.
INSTANTIATE_TEST_SUITE_P(Ciphers, DatabaseCipherByNumber, testing::Values(0, 1, 2, 4, 5, 6, 7),
                         [](const auto& param) { return "Cipher" + std::to_string(param.param); });

// An empty password passes when the block was also enciphered under the empty password.
TEST(DatabaseCipher, EmptyPasswordIsAValidKeyWhenWrittenSo) {
  const auto block = makeControlBlock(0, "", 0x00);
  EXPECT_TRUE(DatabaseCipher::create(0, "")->checkControlBlock(block.bytes, block.crc));
}

TEST(DatabaseCipher, ControlBlockOfWrongSizeFails) {
  const auto block = makeControlBlock(0, "pw", 0x00);
  auto cipher = DatabaseCipher::create(0, "pw");
  std::span<const uint8_t> bytes(block.bytes);
  // Both a 255-byte prefix and an empty span fail the check rather than raising.
  EXPECT_FALSE(cipher->checkControlBlock(bytes.first(255), block.crc));
  EXPECT_FALSE(cipher->checkControlBlock({}, 0));
}

// create must throw EABSException with code 30447 for each number; a normal return is recorded as
// a failure.
TEST(DatabaseCipher, UnsupportedNumbersRaise30447) {
  for (int number : {3, 8, 200}) {
    try {
      DatabaseCipher::create(static_cast<uint8_t>(number), "pw");
      ADD_FAILURE() << number;
    } catch (const EABSException& e) {
      EXPECT_EQ(e.code(), 30447);
    }
  }
}

}  // namespace
