// The keyed ciphers of one open encrypted database: the one that proved the password on the
// control block, and one more per other cipher number a page header names, all keyed with
// the same password and initial-vector fill. Lives while the database is open.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "dbengine/crypto/DatabaseCipher.h"
#include "dbengine/file/EngineHooks.h"

namespace dbengine {

class PageCipherSet {
 public:
  PageCipherSet(const EngineHooks& hooks, std::string password)
      : hooks_(hooks), password_(std::move(password)) {}

  // Keys `cipherNumber` and checks the control block; false on a wrong password.
  bool checkPassword(uint8_t cipherNumber, std::span<const uint8_t> controlBlock, uint32_t expectedCrc);

  // The cipher for a page's `Cipherype`; nullptr when that number cannot be keyed (the page's
  // CRC check then fails, as for any failed decipherment).
  const DatabaseCipher* cipher(uint8_t cipherNumber);

 private:
  const EngineHooks& hooks_;
  std::string password_;
  uint8_t fillByte_ = 0;
  std::map<uint8_t, std::unique_ptr<DatabaseCipher>> ciphers_;
};

}  // namespace dbengine
