// Published known-answer vectors for every digest and block transform the engine keys, so a
// wrong primitive, key length or byte order is caught before any mode or page logic.
#include <gtest/gtest.h>

#include "dbengine/base/EABSException.h"
#include "dbengine/crypto/BlockCipherFactory.h"
#include "dbengine/crypto/KeyDerivation.h"
#include "tests/dbengine/crypto/CryptoTestSupport.h"
#include "tests/support/CaseName.h"

using namespace dbengine;
using cryptotest::bytesOf;
using cryptotest::hex;

namespace {

struct DigestVector {
  KeyDigest digest;
  const char* message;
  const char* expected;
};

// RIPEMD-128 and RIPEMD-256 reference vectors of the RIPEMD authors.
const DigestVector kDigestVectors[] = {
    {KeyDigest::kRipemd128, "", "cdf26213a150dc3ecb610f18f6b38b46"},
    {KeyDigest::kRipemd128, "abc", "c14a12199c66e4ba84636b0f69144c77"},
    {KeyDigest::kRipemd128, "message digest", "9e327b3d6e523062afc1132d7df9d1b8"},
    {KeyDigest::kRipemd256, "", "02ba4c4e5f8ecd1877fc52d64d30e37a2d9774fb1e5d026380ae0168e3c5522d"},
    {KeyDigest::kRipemd256, "abc", "afbd6e228b9d8cbbcef5ca2d03e6dba10ac0bc7dcbe4680e1e42d2e975459b65"},
};

class DigestVectors : public testing::TestWithParam<DigestVector> {};

TEST_P(DigestVectors, MatchPublishedValue) {
  const auto& v = GetParam();
  const auto digest = passwordDigest(v.digest, v.message);
  EXPECT_EQ(std::vector<uint8_t>(digest.begin(), digest.end()), hex(v.expected));
}

INSTANTIATE_TEST_SUITE_P(Ripemd, DigestVectors, testing::ValuesIn(kDigestVectors), [](const auto& testCase) {
  const char* digest = testCase.param.digest == KeyDigest::kRipemd128 ? "Ripemd128_" : "Ripemd256_";
  return digest + qvtest::CaseName(testCase.param.message);
});

struct CipherVector {
  const char* label;
  uint8_t cipherNumber;
  const char* key;
  const char* plain;
  const char* cipher;
};

// FIPS 197 appendix C (AES), the DES worked example, Schneier's and Eric Young's Blowfish
// vectors (including a long variable-length key), the Twofish paper's zero-key vectors and the
// Square reference vector.
const CipherVector kCipherVectors[] = {
    {"Aes128", 0, "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"Aes256", 1, "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
    {"Des", 2, "133457799bbcdff1", "0123456789abcdef", "85e813540f0ab405"},
    {"BlowfishZeroKey", 4, "0000000000000000", "0000000000000000", "4ef997456198dd78"},
    {"BlowfishLongKey", 4, "f0e1d2c3b4a5968778695a4b3c2d1e0f0011223344556677", "fedcba9876543210",
     "05044b62fa52d080"},
    {"Twofish128", 5, "00000000000000000000000000000000", "00000000000000000000000000000000",
     "9f589f5cf6122c32b6bfec2f2ae8c35a"},
    {"Twofish256", 6, "0000000000000000000000000000000000000000000000000000000000000000",
     "00000000000000000000000000000000", "57ff739d4dc92c1bd7fc01700cc8216f"},
    {"Square", 7, "000102030405060708090a0b0c0d0e0f", "000102030405060708090a0b0c0d0e0f",
     "7c3491d94994e70f0ec2e7a5ccb5a14f"},
};

class CipherVectors : public testing::TestWithParam<CipherVector> {};

TEST_P(CipherVectors, EncryptAndDecryptOneBlock) {
  const auto& v = GetParam();
  const auto key = hex(v.key);
  const auto plain = hex(v.plain);
  const auto expected = hex(v.cipher);
  const auto cipher = makeBlockCipher(cryptoAlgorithmInfo(v.cipherNumber), key);
  ASSERT_EQ(cipher.blockSize(), plain.size());
  std::vector<uint8_t> out(plain.size());
  cipher.encryptor->ProcessBlock(plain.data(), out.data());
  EXPECT_EQ(out, expected);
  cipher.decryptor->ProcessBlock(expected.data(), out.data());
  EXPECT_EQ(out, plain);
}

INSTANTIATE_TEST_SUITE_P(Primitives, CipherVectors, testing::ValuesIn(kCipherVectors),
                         [](const auto& param) { return std::string(param.param.label); });

// The key is the digest cut to the length the cipher number uses: DES takes the first 8 bytes of
// RIPEMD-128, Blowfish all 32 of RIPEMD-256.
TEST(KeyDerivation, CutsDigestToTheKeyLengthOfEachCipher) {
  const auto ripemd128 = hex("c14a12199c66e4ba84636b0f69144c77");
  const auto ripemd256 = hex("afbd6e228b9d8cbbcef5ca2d03e6dba10ac0bc7dcbe4680e1e42d2e975459b65");
  struct Expect {
    uint8_t number;
    std::vector<uint8_t> key;
  };
  const Expect cases[] = {
      {0, ripemd128}, {1, ripemd256}, {2, {ripemd128.begin(), ripemd128.begin() + 8}},
      {4, ripemd256}, {5, ripemd128}, {6, ripemd256},
      {7, ripemd128},
  };
  for (const auto& c : cases) {
    const auto key = deriveKey(cryptoAlgorithmInfo(c.number), "abc");
    EXPECT_EQ(std::vector<uint8_t>(key.begin(), key.end()), c.key) << int(c.number);
  }
}

// A digest shorter than the key the primitive is keyed with is padded with zero bytes.
TEST(KeyDerivation, PadsShortDigestWithZeros) {
  CryptoAlgorithmInfo wide = cryptoAlgorithmInfo(0);
  wide.keyLength = 24;
  const auto key = deriveKey(wide, "abc");
  auto expected = hex("c14a12199c66e4ba84636b0f69144c77");
  expected.resize(24, 0);
  EXPECT_EQ(std::vector<uint8_t>(key.begin(), key.end()), expected);
}

TEST(CryptoAlgorithm, RefusesTripleDesAndUnknownNumbers) {
  for (int number : {3, 8, 255}) {
    try {
      cryptoAlgorithmInfo(static_cast<uint8_t>(number));
      ADD_FAILURE() << number;
    } catch (const EABSException& e) {
      EXPECT_EQ(e.code(), 30447);
      EXPECT_EQ(e.message(), "Cannot open database - encryption algorithm " + std::to_string(number) +
                                 " is not supported");
    }
  }
}

}  // namespace
