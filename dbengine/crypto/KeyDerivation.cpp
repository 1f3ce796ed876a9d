// Password digest and key cut/padding.
#include "dbengine/crypto/KeyDerivation.h"

#include <cryptopp/ripemd.h>

#include <algorithm>
#include <cstring>

namespace dbengine {

namespace {

// Hashes the raw password bytes exactly as given, with no terminator and no salt; an empty
// password still gives a full-length digest.
template <typename Hash>
CryptoPP::SecByteBlock digestWith(std::string_view password) {
  Hash hash;
  CryptoPP::SecByteBlock out(Hash::DIGESTSIZE);
  hash.CalculateDigest(out.data(), reinterpret_cast<const CryptoPP::byte*>(password.data()), password.size());
  return out;
}

}  // namespace

CryptoPP::SecByteBlock passwordDigest(KeyDigest digest, std::string_view password) {
  return digest == KeyDigest::kRipemd128 ? digestWith<CryptoPP::RIPEMD128>(password)
                                         : digestWith<CryptoPP::RIPEMD256>(password);
}

CryptoPP::SecByteBlock deriveKey(const CryptoAlgorithmInfo& info, std::string_view password) {
  const CryptoPP::SecByteBlock digest = passwordDigest(info.digest, password);
  // Example: for DES, a 16-byte RIPEMD-128 digest, a limit of 8 and a key length of 8 give 8 used
  // bytes. For Blowfish, a 32-byte digest, a limit of 56 and a key length of 32 use the whole
  // digest.
  const size_t used = std::min({digest.size(), info.maxKeyLength, info.keyLength});
  CryptoPP::SecByteBlock key(info.keyLength);  // zero-filled: the padding
  std::memset(key.data(), 0, key.size());
  // Bytes past `used` stay zero; the digest block itself is wiped when it goes out of scope.
  std::memcpy(key.data(), digest.data(), used);
  return key;
}

}  // namespace dbengine
