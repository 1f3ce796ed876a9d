// Turns a database password into the key of a cipher number: a RIPEMD digest of the password
// bytes (no salt, no terminator), cut to the primitive's maximum key length and zero-padded to
// the key length it is keyed with.
#pragma once

#include <cryptopp/secblock.h>

#include <cstdint>
#include <string_view>

#include "dbengine/crypto/CryptoAlgorithm.h"

namespace dbengine {

// The key bytes; SecByteBlock wipes them when it goes out of scope.
CryptoPP::SecByteBlock deriveKey(const CryptoAlgorithmInfo& info, std::string_view password);

// The bare digest the key is taken from (RIPEMD-128: 16 bytes, RIPEMD-256: 32 bytes).
CryptoPP::SecByteBlock passwordDigest(KeyDigest digest, std::string_view password);

}  // namespace dbengine
