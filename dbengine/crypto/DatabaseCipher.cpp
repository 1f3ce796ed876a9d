// The database cipher: key derivation, the keyed primitive and the chaining put together, and
// the fill-byte search over the control block.
#include "dbengine/crypto/DatabaseCipher.h"

#include <cryptopp/misc.h>

#include <array>

#include "dbengine/base/EngineCrc.h"
#include "dbengine/crypto/BlockCipherFactory.h"
#include "dbengine/crypto/CryptoAlgorithm.h"
#include "dbengine/crypto/FeedbackChain.h"
#include "dbengine/crypto/KeyDerivation.h"

namespace dbengine {

namespace {

class KeyedDatabaseCipher final : public DatabaseCipher {
 public:
  // The members are built in declaration order: the cipher is keyed from the derived key, and the
  // chain then borrows its two transforms. Moving chain_ above cipher_ would bind the chain to
  // unbuilt objects.
  KeyedDatabaseCipher(const CryptoAlgorithmInfo& info, std::string_view password)
      : info_(info),
        cipher_(makeBlockCipher(info, deriveKey(info, password))),
        chain_(*cipher_.encryptor, *cipher_.decryptor) {}

  bool checkControlBlock(std::span<const uint8_t> controlBlock, uint32_t expectedCrc) override;

  void decipher(std::span<uint8_t> data) const override { chain_.decipher(data, fill_); }
  void encipher(std::span<uint8_t> data) const override { chain_.encipher(data, fill_); }

  uint8_t cipherNumber() const override { return static_cast<uint8_t>(info_.algorithm); }
  uint8_t fillByte() const override { return fill_; }
  void setFillByte(uint8_t fill) override { fill_ = fill; }

 private:
  bool tryFill(std::span<const uint8_t> controlBlock, uint8_t fill, uint32_t expectedCrc) const;

  const CryptoAlgorithmInfo& info_;
  KeyedBlockCipher cipher_;
  FeedbackChain chain_;
  uint8_t fill_ = kDefaultFillByte;
};

// A buffer that is not exactly 256 bytes is rejected without any deciphering.
bool KeyedDatabaseCipher::checkControlBlock(std::span<const uint8_t> controlBlock, uint32_t expectedCrc) {
  if (controlBlock.size() != kControlBlockSize) return false;
  // This branch runs only when the block size does not divide 256; the 8- and 16-byte ciphers take
  // the whole-block path.
  if (kControlBlockSize % chain_.blockSize() != 0) {
    // A partial tail depends on the fill byte non-linearly: decipher once per candidate.
    for (int step = 0; step < 256; ++step) {
      // Candidates wrap around from the current fill: with fill_ = 0xFE the order is 0xFE, 0xFF,
      // 0x00, and so on, so a fill found earlier is tried first. The comma expression stores the
      // match and returns true.
      const auto fill = static_cast<uint8_t>(fill_ + step);
      if (tryFill(controlBlock, fill, expectedCrc)) return fill_ = fill, true;
    }
    return false;
  }
  // Whole blocks: one decipherment with fill 0, then each candidate is that plain text XORed
  // with its fill byte.
  std::array<uint8_t, kControlBlockSize> base;
  std::array<uint8_t, kControlBlockSize> candidate;
  std::copy(controlBlock.begin(), controlBlock.end(), base.begin());
  chain_.decipher(base, 0);
  bool found = false;
  for (int step = 0; step < 256 && !found; ++step) {
    const auto fill = static_cast<uint8_t>(fill_ + step);
    for (size_t i = 0; i < base.size(); ++i) candidate[i] = base[i] ^ fill;
    // Relies on the property that a fill byte only XORs deciphered full blocks, so this check
    // gives the same result as a full decipherment with that fill.
    if (engineCrc(candidate) == expectedCrc) fill_ = fill, found = true;
  }
  // Both scratch copies hold plain text and are wiped whether or not a match was found.
  CryptoPP::SecureWipeArray(base.data(), base.size());
  CryptoPP::SecureWipeArray(candidate.data(), candidate.size());
  return found;
}

bool KeyedDatabaseCipher::tryFill(std::span<const uint8_t> controlBlock, uint8_t fill,
                                  uint32_t expectedCrc) const {
  // Works on a copy so the caller's control block stays enciphered for the next candidate.
  std::array<uint8_t, kControlBlockSize> copy;
  std::copy(controlBlock.begin(), controlBlock.end(), copy.begin());
  chain_.decipher(copy, fill);
  const bool match = engineCrc(copy) == expectedCrc;
  CryptoPP::SecureWipeArray(copy.data(), copy.size());
  return match;
}

}  // namespace

// Raises before any key work for a number that has no table row or is unsupported.
std::unique_ptr<DatabaseCipher> DatabaseCipher::create(uint8_t cipherNumber, std::string_view password) {
  return std::make_unique<KeyedDatabaseCipher>(cryptoAlgorithmInfo(cipherNumber), password);
}

}  // namespace dbengine
