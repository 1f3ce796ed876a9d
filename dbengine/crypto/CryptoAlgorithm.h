// The cipher numbers stored in the crypto header and in every enciphered page header, with
// what each one means for keying: block size, key digest and key length.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dbengine {

enum class TABSCryptoAlgorithm : uint8_t {
  craRijndael_128 = 0,
  craRijndael_256 = 1,
  craDES_Single = 2,
  craDES_Triple = 3,
  craBlowfish = 4,
  craTwofish_128 = 5,
  craTwofish_256 = 6,
  craSquare = 7,
};

enum class KeyDigest : uint8_t { kRipemd128, kRipemd256 };

struct CryptoAlgorithmInfo {
  TABSCryptoAlgorithm algorithm;
  const char* name;
  size_t blockSize;
  KeyDigest digest;
  size_t maxKeyLength;  // the primitive's limit: a longer digest is cut to it
  size_t keyLength;     // the key the primitive is keyed with; a shorter digest is zero-padded
  bool supported;       // false: the block transform is unknown to this engine
};

inline constexpr size_t kMaxCipherBlockSize = 24;

// The row for `cipherNumber`. Raises 30447 for a number outside 0..7 or one whose block
// transform this engine does not have (triple DES on 24-byte blocks), so such a book is
// reported as unreadable rather than as a wrong password.
const CryptoAlgorithmInfo& cryptoAlgorithmInfo(uint8_t cipherNumber);

// True when cryptoAlgorithmInfo() would succeed.
bool isSupportedCipher(uint8_t cipherNumber);

}  // namespace dbengine
