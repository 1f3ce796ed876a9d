// Builds the keyed raw block transforms (both directions) of a cipher number. No mode is
// applied here: the chaining is FeedbackChain's.
#pragma once

#include <cryptopp/cryptlib.h>

#include <cstdint>
#include <memory>
#include <span>

#include "dbengine/crypto/CryptoAlgorithm.h"

namespace dbengine {

struct KeyedBlockCipher {
  std::unique_ptr<CryptoPP::BlockCipher> encryptor;
  std::unique_ptr<CryptoPP::BlockCipher> decryptor;

  size_t blockSize() const { return encryptor->BlockSize(); }
};

// Keys the primitive of `info` with `key` as given (any length the primitive accepts; AES picks
// its rounds from the length). Raises 30447 for an algorithm without a block transform.
KeyedBlockCipher makeBlockCipher(const CryptoAlgorithmInfo& info, std::span<const uint8_t> key);

}  // namespace dbengine
