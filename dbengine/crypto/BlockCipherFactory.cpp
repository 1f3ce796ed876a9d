// One Crypto++ primitive per cipher number.
#include "dbengine/crypto/BlockCipherFactory.h"

#include <cryptopp/aes.h>
#include <cryptopp/blowfish.h>
#include <cryptopp/des.h>
#include <cryptopp/square.h>
#include <cryptopp/twofish.h>

#include "dbengine/base/ErrorTable.h"

namespace dbengine {

namespace {

// Both directions are keyed with the same bytes; the primitive decides whether the key length is
// acceptable.
template <typename Cipher>
KeyedBlockCipher keyed(std::span<const uint8_t> key) {
  KeyedBlockCipher out;
  out.encryptor = std::make_unique<typename Cipher::Encryption>(key.data(), key.size());
  out.decryptor = std::make_unique<typename Cipher::Decryption>(key.data(), key.size());
  return out;
}

}  // namespace

KeyedBlockCipher makeBlockCipher(const CryptoAlgorithmInfo& info, std::span<const uint8_t> key) {
  using enum TABSCryptoAlgorithm;
  // Both Rijndael numbers map to AES and both Twofish numbers to Twofish; the key length they are
  // given tells them apart.
  switch (info.algorithm) {
    case craRijndael_128:
    case craRijndael_256:
      return keyed<CryptoPP::AES>(key);
    case craDES_Single:
      return keyed<CryptoPP::DES>(key);
    case craBlowfish:
      return keyed<CryptoPP::Blowfish>(key);
    case craTwofish_128:
    case craTwofish_256:
      return keyed<CryptoPP::Twofish>(key);
    case craSquare:
      return keyed<CryptoPP::Square>(key);
    // Triple DES, and any value outside the enum, leaves the switch and raises kUnsupportedCipher
    // with the number.
    case craDES_Triple:
      break;
  }
  raiseError(ErrorCode::kUnsupportedCipher, {static_cast<int>(info.algorithm)});
}

}  // namespace dbengine
