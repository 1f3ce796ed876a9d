// Whole-file decompression of a compressed internal file (one zlib or bzip2 stream).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace dbengine {

class InternalFileDecompressor {
 public:
  // Upper bound on any internal file's decompressed size: table lists and metadata are
  // small, so a larger claim is damage, not data.
  static constexpr int64_t kMaxDecompressedSize = 256 * 1024 * 1024;

  // Decompresses `stored` with `algorithm` (1 zlib, 2 bzip2) into exactly `decompressedSize`
  // bytes. Raises 20189 on any failure: unknown algorithm, bad stream, wrong length.
  static std::vector<uint8_t> decompress(uint8_t algorithm, std::span<const uint8_t> stored,
                                         int64_t decompressedSize);
};

}  // namespace dbengine
