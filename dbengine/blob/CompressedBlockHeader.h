// TABSCompressedStreamBlockHeader: the 20 bytes in front of each compressed BLOB block.
//
//   offset size type   field
//   0      4    int32  CompressedSize      compressed bytes following this header
//   4      4    int32  UncompressedSize    bytes the block decompresses to
//   8      4    uint32 Crc32               engine CRC (initial 0, no complement) of those bytes
//   12     8    int64  OffsetToNextHeader  from this header to the next: 20 + CompressedSize
#pragma once

#include <cstdint>

#include "dbengine/base/ByteReader.h"

namespace dbengine {

struct CompressedBlockHeader {
  static constexpr size_t kSize = 20;

  int32_t CompressedSize = 0;
  int32_t UncompressedSize = 0;
  uint32_t Crc32 = 0;
  int64_t OffsetToNextHeader = 0;

  static CompressedBlockHeader read(ByteReader& reader);
};

}  // namespace dbengine
