// The chaining mode. Deciphering (the hot path of every page read) needs no sequential cipher
// work: the feedback of each block is known from the cipher text alone, so a primitive with a
// multi-block path (AES-NI) can be given all full blocks of a page at once.
#include "dbengine/crypto/FeedbackChain.h"

#include <cryptopp/misc.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>

#include "dbengine/crypto/CryptoAlgorithm.h"

namespace dbengine {

namespace {

// Work is done in slices so the feedback scratch stays on the stack and in L1.
constexpr size_t kSliceBytes = 4096;

// Word-wise: byte-wise XORs into a buffer that may alias the source run as a chain of
// dependent single-byte stores, which costs more than the cipher itself.
void xorInto(uint8_t* target, const uint8_t* source, size_t count) {
  size_t i = 0;
  for (; count - i >= 8; i += 8) {
    uint64_t a;
    uint64_t b;
    std::memcpy(&a, target + i, 8);
    std::memcpy(&b, source + i, 8);
    a ^= b;
    std::memcpy(target + i, &a, 8);
  }
  for (; i < count; ++i) target[i] ^= source[i];
}

// Deciphers the whole blocks of `data` in place, advancing `feedback`; returns the bytes done.
// kBlock is the block size when known at compile time, 0 otherwise.
//
// A primitive with a hardware path (AES-NI and the like) gets every block of a slice in one
// call, with the feedback values laid out beforehand, so it can work on several blocks at once;
// a plain C++ primitive runs block by block in a single pass, which spares it the extra trip
// through the slice.
template <size_t kBlock>
size_t decipherBlocks(const CryptoPP::BlockTransformation& decryptor, bool bulk, std::span<uint8_t> data,
                      uint8_t* feedback, size_t blockSize) {
  const size_t b = kBlock ? kBlock : blockSize;
  size_t pos = 0;
  if (!bulk) {
    std::array<uint8_t, kMaxCipherBlockSize> saved;
    for (; data.size() - pos >= b; pos += b) {
      uint8_t* block = data.data() + pos;
      std::memcpy(saved.data(), block, b);
      decryptor.ProcessAndXorBlock(block, feedback, block);
      xorInto(feedback, saved.data(), b);
    }
    return pos;
  }
  const size_t sliceBytes = kSliceBytes / b * b;
  alignas(16) std::array<uint8_t, kSliceBytes> slice;
  while (data.size() - pos >= b) {
    const size_t run = std::min(sliceBytes, (data.size() - pos) / b * b);
    uint8_t* cipher = data.data() + pos;
    for (size_t off = 0; off < run; off += b) {
      std::memcpy(slice.data() + off, feedback, b);
      xorInto(feedback, cipher + off, b);
    }
    // out = D(in) xor slice, block by block; in place is allowed.
    decryptor.AdvancedProcessBlocks(cipher, slice.data(), cipher, run,
                                    CryptoPP::BlockTransformation::BT_AllowParallel);
    pos += run;
  }
  return pos;
}

}  // namespace

FeedbackChain::FeedbackChain(const CryptoPP::BlockTransformation& encryptor,
                             const CryptoPP::BlockTransformation& decryptor)
    : encryptor_(encryptor),
      decryptor_(decryptor),
      blockSize_(encryptor.BlockSize()),
      // OptimalNumberOfParallelBlocks() says 1 even for AES-NI, so ask for the provider instead.
      bulk_(decryptor.AlgorithmProvider() != "C++") {
  assert(decryptor.BlockSize() == blockSize_);
  assert(blockSize_ > 0 && blockSize_ <= kMaxCipherBlockSize);
}

void FeedbackChain::encipher(std::span<uint8_t> data, uint8_t fill) const {
  std::array<uint8_t, kMaxCipherBlockSize> feedback;
  std::array<uint8_t, kMaxCipherBlockSize> mixed;
  feedback.fill(fill);
  const size_t b = blockSize_;
  size_t pos = 0;
  for (; data.size() - pos >= b; pos += b) {
    uint8_t* block = data.data() + pos;
    std::memcpy(mixed.data(), block, b);
    xorInto(mixed.data(), feedback.data(), b);
    encryptor_.ProcessBlock(mixed.data(), block);
    xorInto(feedback.data(), block, b);
  }
  processTail(data.subspan(pos), feedback.data());
  CryptoPP::SecureWipeArray(mixed.data(), mixed.size());
}

void FeedbackChain::decipher(std::span<uint8_t> data, uint8_t fill) const {
  std::array<uint8_t, kMaxCipherBlockSize> feedback;
  feedback.fill(fill);
  // Constant block sizes let the compiler turn the feedback copies and XORs into a few word
  // operations.
  size_t done = 0;
  switch (blockSize_) {
    case 8:
      done = decipherBlocks<8>(decryptor_, bulk_, data, feedback.data(), 8);
      break;
    case 16:
      done = decipherBlocks<16>(decryptor_, bulk_, data, feedback.data(), 16);
      break;
    default:
      done = decipherBlocks<0>(decryptor_, bulk_, data, feedback.data(), blockSize_);
      break;
  }
  processTail(data.subspan(done), feedback.data());
}

void FeedbackChain::processTail(std::span<uint8_t> tail, const uint8_t* feedback) const {
  if (tail.empty()) return;
  std::array<uint8_t, kMaxCipherBlockSize> stream;
  encryptor_.ProcessBlock(feedback, stream.data());
  xorInto(tail.data(), stream.data(), tail.size());
}

}  // namespace dbengine
