// Keying parameters of each cipher number.
#include "dbengine/crypto/CryptoAlgorithm.h"

#include <array>

#include "dbengine/base/ErrorTable.h"

namespace dbengine {

namespace {

using enum TABSCryptoAlgorithm;
using enum KeyDigest;

// Row i must describe cipher number i, because lookups index the table by number. The columns are:
// block size, digest, primitive key limit, key length, supported. For example, the DES row takes a
// 16-byte RIPEMD-128 digest and cuts it to an 8-byte key.
constexpr std::array<CryptoAlgorithmInfo, 8> kAlgorithms = {{
    {craRijndael_128, "craRijndael_128", 16, kRipemd128, 32, 16, true},
    {craRijndael_256, "craRijndael_256", 16, kRipemd256, 32, 32, true},
    {craDES_Single, "craDES_Single", 8, kRipemd128, 8, 8, true},
    {craDES_Triple, "craDES_Triple", 24, kRipemd128, 24, 24, false},
    {craBlowfish, "craBlowfish", 8, kRipemd256, 56, 32, true},
    {craTwofish_128, "craTwofish_128", 16, kRipemd128, 32, 16, true},
    {craTwofish_256, "craTwofish_256", 16, kRipemd256, 32, 32, true},
    {craSquare, "craSquare", 16, kRipemd128, 16, 16, true},
}};

}  // namespace

// The bounds check comes before indexing, so any number from 8 to 255 is simply unsupported.
bool isSupportedCipher(uint8_t cipherNumber) {
  return cipherNumber < kAlgorithms.size() && kAlgorithms[cipherNumber].supported;
}

const CryptoAlgorithmInfo& cryptoAlgorithmInfo(uint8_t cipherNumber) {
  if (!isSupportedCipher(cipherNumber)) raiseError(ErrorCode::kUnsupportedCipher, {cipherNumber});
  // The reference points into a static table, so holders such as KeyedDatabaseCipher may keep it
  // for as long as they like.
  return kAlgorithms[cipherNumber];
}

}  // namespace dbengine
