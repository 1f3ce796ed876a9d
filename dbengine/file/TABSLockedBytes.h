// TABSLockedBytes: the locked-bytes area after the crypto header. Only its size field is
// read; the other bytes exist to carry operating-system byte-range locks.
//
//   offset size type   field
//        0    2 int16  LockedByteSize  size of this area (20)
//        2    1 uint8  FSMByte         free-space-manager lock target
//        3    1 uint8  TablesByte      table-list lock target
//        4    1 uint8  DBHeaderByte    database-header lock target
//        5   15 -      Reserved
#pragma once

#include <cstdint>
#include <span>

#include "dbengine/base/ErrorCode.h"

namespace dbengine {

struct TABSLockedBytes {
  static constexpr size_t kDefaultSize = 20;
  static constexpr size_t kSizeFieldSize = 2;
  static constexpr int64_t kFSMByteOffset = 2;
  static constexpr int64_t kTablesByteOffset = 3;
  static constexpr int64_t kDBHeaderByteOffset = 4;

  int16_t LockedByteSize = 0;

  // Decodes the 2-byte size field; raises `truncatedError` when fewer bytes are given.
  static TABSLockedBytes decode(std::span<const uint8_t> bytes, ErrorCode truncatedError);
};

}  // namespace dbengine
