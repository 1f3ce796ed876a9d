// Cipher objects of an open encrypted database.
#include "dbengine/file/PageCipherSet.h"

#include "dbengine/base/EABSException.h"

namespace dbengine {

bool PageCipherSet::checkPassword(uint8_t cipherNumber, std::span<const uint8_t> controlBlock,
                                  uint32_t expectedCrc) {
  auto cipher = hooks_.makeCipher(cipherNumber, password_);
  if (!cipher->checkControlBlock(controlBlock, expectedCrc)) return false;
  fillByte_ = cipher->fillByte();
  ciphers_[cipherNumber] = std::move(cipher);
  return true;
}

const DatabaseCipher* PageCipherSet::cipher(uint8_t cipherNumber) {
  auto it = ciphers_.find(cipherNumber);
  if (it != ciphers_.end()) return it->second.get();
  std::unique_ptr<DatabaseCipher> cipher;
  try {
    cipher = hooks_.makeCipher(cipherNumber, password_);
  } catch (const EABSException&) {
    // A page naming a cipher we cannot key fails its CRC check like any bad decipherment;
    // remember that so every such page does not retry the keying.
  }
  if (cipher) cipher->setFillByte(fillByte_);
  return ciphers_.emplace(cipherNumber, std::move(cipher)).first->second.get();
}

}  // namespace dbengine
