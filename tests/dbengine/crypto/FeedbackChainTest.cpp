// The engine's chaining mode: its exact formulas against the bare primitive, the keystream
// tail, and the fill-byte property the control-block search depends on.
#include <gtest/gtest.h>

#include "dbengine/crypto/BlockCipherFactory.h"
#include "dbengine/crypto/FeedbackChain.h"
#include "dbengine/crypto/KeyDerivation.h"
#include "tests/dbengine/crypto/CryptoTestSupport.h"

using namespace dbengine;
using cryptotest::pattern;

namespace {

const uint8_t kSupported[] = {0, 1, 2, 4, 5, 6, 7};

struct Keyed {
  explicit Keyed(uint8_t number)
      : cipher(makeBlockCipher(cryptoAlgorithmInfo(number),
                               deriveKey(cryptoAlgorithmInfo(number), "pass word"))),
        chain(*cipher.encryptor, *cipher.decryptor) {}
  KeyedBlockCipher cipher;
  FeedbackChain chain;
};

std::vector<uint8_t> xorBytes(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  for (size_t i = 0; i < a.size(); ++i) a[i] ^= b[i];
  return a;
}

// Two full AES blocks and a 5-byte tail, computed step by step from the raw block transform.
TEST(FeedbackChain, FollowsTheEngineFormulasIncludingTheTail) {
  Keyed aes(0);
  const auto& e = *aes.cipher.encryptor;
  auto encrypt = [&](std::vector<uint8_t> block) {
    e.ProcessBlock(block.data());
    return block;
  };
  for (uint8_t fill : {0x00, 0x5c}) {
    const auto plain = pattern(37);
    const std::vector<uint8_t> p0(plain.begin(), plain.begin() + 16);
    const std::vector<uint8_t> p1(plain.begin() + 16, plain.begin() + 32);
    const std::vector<uint8_t> tail(plain.begin() + 32, plain.end());
    const std::vector<uint8_t> f0(16, fill);
    const auto c0 = encrypt(xorBytes(p0, f0));
    const auto f1 = xorBytes(c0, f0);
    const auto c1 = encrypt(xorBytes(p1, f1));
    const auto f2 = xorBytes(c1, f1);
    const auto c2 = xorBytes(tail, encrypt(f2));  // the tail is XORed with E(F)

    std::vector<uint8_t> expected = c0;
    expected.insert(expected.end(), c1.begin(), c1.end());
    expected.insert(expected.end(), c2.begin(), c2.end());

    auto data = plain;
    aes.chain.encipher(data, fill);
    EXPECT_EQ(data, expected) << int(fill);
    aes.chain.decipher(data, fill);
    EXPECT_EQ(data, plain) << int(fill);
  }
}

// Sizes around the block size, a page data area (4,056: an 8-byte tail under 16-byte blocks),
// and a buffer larger than one internal slice of the bulk decipher path.
TEST(FeedbackChain, RoundTripsEverySizeForEveryCipher) {
  for (uint8_t number : kSupported) {
    Keyed k(number);
    const size_t b = k.chain.blockSize();
    for (size_t size :
         {size_t{0}, size_t{1}, b - 1, b, b + 1, 3 * b + 7, size_t{256}, size_t{4056}, size_t{10000}}) {
      for (uint8_t fill : {0x00, 0xa5}) {
        const auto plain = pattern(size, number + size);
        auto data = plain;
        k.chain.encipher(data, fill);
        if (size > 0) {
          EXPECT_NE(data, plain) << int(number) << "/" << size;
        }
        k.chain.decipher(data, fill);
        EXPECT_EQ(data, plain) << int(number) << "/" << size << "/" << int(fill);
      }
    }
  }
}

// No per-buffer tweak: equal pages give equal cipher text, and a change in one block changes
// only that block and what follows it.
TEST(FeedbackChain, EqualBuffersEncipherEqually) {
  Keyed k(6);
  auto a = pattern(4056);
  auto b = a;
  k.chain.encipher(a, 0);
  k.chain.encipher(b, 0);
  EXPECT_EQ(a, b);
  auto c = pattern(4056);
  c[100] ^= 1;
  k.chain.encipher(c, 0);
  EXPECT_TRUE(std::equal(a.begin(), a.begin() + 96, c.begin()));
  EXPECT_FALSE(std::equal(a.begin() + 96, a.begin() + 112, c.begin() + 96));
  EXPECT_FALSE(std::equal(a.end() - 8, a.end(), c.end() - 8));
}

// Whole blocks deciphered under fill f equal those deciphered under 0, XORed with f.
TEST(FeedbackChain, FillByteOnlyXorsWholeBlocks) {
  for (uint8_t number : kSupported) {
    Keyed k(number);
    const auto cipherText = pattern(256, 99);
    auto base = cipherText;
    k.chain.decipher(base, 0);
    for (int fill : {0x01, 0x80, 0xff}) {
      auto other = cipherText;
      k.chain.decipher(other, static_cast<uint8_t>(fill));
      for (auto& byte : base) byte ^= fill;
      EXPECT_EQ(other, base) << int(number) << "/" << fill;
      for (auto& byte : base) byte ^= fill;
    }
  }
}

}  // namespace
