// The 22-byte header that starts every small BLOB item and the first page of a large BLOB.
//
//   offset size type   field
//   0      2    uint16 item number       small item's PageItemNo; unused on a large BLOB
//   2      4    int32  NumBlocks         compressed blocks; 0 when the field is not compressed
//   6      8    int64  stored size       bytes of stored (compressed) data that follow
//   14     8    int64  UncompressedSize  bytes of the value
#pragma once

#include <cstdint>

#include "dbengine/base/ByteReader.h"

namespace dbengine {

struct StoredBlobHeader {
  static constexpr size_t kSize = 22;

  uint16_t ItemNo = 0;
  int32_t NumBlocks = 0;
  int64_t StoredSize = 0;
  int64_t UncompressedSize = 0;

  // Reads the header at the reader's position; truncation raises the reader's error code.
  static StoredBlobHeader read(ByteReader& reader);
};

}  // namespace dbengine
