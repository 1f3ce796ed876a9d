// The 10-byte header at data offset 0 of an internal file's first page.
//
//   offset size type   field
//        0    1 uint8  header size             10
//        1    4 int32  stored size             content bytes as stored
//        5    4 int32  decompressed size       equals stored size when uncompressed
//        9    1 uint8  compression algorithm   0 none, 1 zlib, 2 bzip2, 3 PPM
// Direct-access files use only the first two fields.
#pragma once

#include <cstdint>
#include <span>

#include "dbengine/base/ErrorCode.h"

namespace dbengine {

enum class InternalCompression : uint8_t { kNone = 0, kZlib = 1, kBzip2 = 2, kPpm = 3 };

struct InternalFileHeader {
  static constexpr size_t kSize = 10;

  uint8_t HeaderSize = kSize;
  int32_t StoredSize = 0;
  int32_t DecompressedSize = 0;
  uint8_t CompressionAlgorithm = 0;

  bool compressed() const { return CompressionAlgorithm != 0; }

  // Decodes from a page's data area; raises `truncatedError` when it is shorter than kSize.
  static InternalFileHeader decode(std::span<const uint8_t> pageData, ErrorCode truncatedError);
};

}  // namespace dbengine
