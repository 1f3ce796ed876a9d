// Page and control-block encryption of a password-protected database: one keyed cipher per
// (cipher number, password), kept for the open book; every buffer is processed from the
// initial vector, so pages encipher independently.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace dbengine {

class DatabaseCipher {
 public:
  // Control block of the crypto header: always this many bytes.
  static constexpr size_t kControlBlockSize = 256;
  // The fill byte our write side uses, and the first one tried when opening.
  static constexpr uint8_t kDefaultFillByte = 0x00;

  virtual ~DatabaseCipher() = default;

  // Keys cipher number `cipherNumber` (0..7) with `password` (8-bit bytes as stored). The
  // password is not kept, only the key schedule. Raises 30447 for a number this engine cannot
  // decipher (3, triple DES, has no published block transform; 8 and above do not exist).
  static std::unique_ptr<DatabaseCipher> create(uint8_t cipherNumber, std::string_view password);

  // Deciphers a copy of the crypto header's control block and compares its engine CRC with
  // `expectedCrc`. Books may be written with any initial-vector fill byte; the current fill
  // byte is tried first, then every other, and the matching one is kept for every later call.
  // Returns false when none matches (wrong password).
  virtual bool checkControlBlock(std::span<const uint8_t> controlBlock, uint32_t expectedCrc) = 0;

  // In-place transforms of one buffer (a page data area or the control block), starting from
  // the initial vector. Thread-compatible: const calls may run concurrently.
  virtual void decipher(std::span<uint8_t> data) const = 0;
  virtual void encipher(std::span<uint8_t> data) const = 0;

  // The cipher number this object was keyed for (what pages carry in `Cipherype`).
  virtual uint8_t cipherNumber() const = 0;

  // The fill byte of the initial vector in use (0 unless checkControlBlock found another).
  virtual uint8_t fillByte() const = 0;
  virtual void setFillByte(uint8_t fill) = 0;
};

}  // namespace dbengine
