// The engine's block chaining, for any block size. It is neither CBC nor ciphertext stealing:
//
//   encipher a full block P:   C = E(P xor F),  F = C xor F
//   decipher a full block C:   P = D(C) xor F,  F = C xor F   (F from before this block)
//   a final partial block of n bytes, either way:  S = E(F),  out = in xor S[0..n)
//
// F starts as the initial vector: one fill byte in every position. Every call starts afresh
// from the initial vector, so buffers (pages) are independent of each other.
//
// Because F before block i is IV xor C0 xor ... xor C(i-1), changing the fill byte from 0 to f
// only XORs every deciphered full block with f; the fill-byte search relies on that.
#pragma once

#include <cryptopp/cryptlib.h>

#include <cstdint>
#include <span>

namespace dbengine {

class FeedbackChain {
 public:
  // Borrows the keyed transforms; they must outlive the chain. Both must have the same block
  // size, at most kMaxCipherBlockSize.
  FeedbackChain(const CryptoPP::BlockTransformation& encryptor,
                const CryptoPP::BlockTransformation& decryptor);

  size_t blockSize() const { return blockSize_; }

  // In place. Keep no state between calls, so one chain may serve concurrent callers.
  void encipher(std::span<uint8_t> data, uint8_t fill) const;
  void decipher(std::span<uint8_t> data, uint8_t fill) const;

 private:
  void processTail(std::span<uint8_t> tail, const uint8_t* feedback) const;

  const CryptoPP::BlockTransformation& encryptor_;
  const CryptoPP::BlockTransformation& decryptor_;
  size_t blockSize_;
  bool bulk_;  // the primitive has a multi-block (hardware) path
};

}  // namespace dbengine
