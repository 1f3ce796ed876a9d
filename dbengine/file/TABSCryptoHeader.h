// TABSCryptoHeader: the 280-byte crypto header right after the database header.
//
//   offset size type    field
//        0    2 int16   CryptoHeaderSize  280
//        2    1 uint8   CryptoAlgorithm   cipher number 0..7
//        3    1 uint8   CryptoMode        stored by the writer, unused when reading
//        4  256 bytes   ControlBlock      enciphered check block
//      260    4 uint32  ControlBlockCRC   engine CRC of the deciphered check block
//      264   16 -       Reserverd
// Every field but CryptoHeaderSize is zero in an unencrypted database.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "dbengine/base/ErrorCode.h"

namespace dbengine {

struct TABSCryptoHeader {
  static constexpr size_t kSize = 280;
  static constexpr size_t kControlBlockSize = 256;

  int16_t CryptoHeaderSize = 0;
  uint8_t CryptoAlgorithm = 0;
  uint8_t CryptoMode = 0;
  std::array<uint8_t, kControlBlockSize> ControlBlock{};
  uint32_t ControlBlockCRC = 0;

  // Decodes kSize bytes; raises `truncatedError` when fewer are given.
  static TABSCryptoHeader decode(std::span<const uint8_t> bytes, ErrorCode truncatedError);
};

}  // namespace dbengine
