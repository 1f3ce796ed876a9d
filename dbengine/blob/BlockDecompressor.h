// Decompression of one BLOB block with the field's algorithm.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "dbengine/blob/TABSCompressionAlgorithm.h"

namespace dbengine {

class BlockDecompressor {
 public:
  // Decompresses the complete stream `in` into `out`, replacing its content. The output
  // grows only as the codec actually produces bytes and stops one byte past `limit`, so a
  // size promised by the file never decides an allocation by itself; out.size() > limit
  // tells the caller the block holds more than its header says. A stream the algorithm
  // rejects (damaged, truncated, a wrong check value, or PPM, which we cannot decode) raises
  // 10087. Safe to call from several threads at once.
  static void decompress(TABSCompressionAlgorithm algorithm, std::span<const uint8_t> in,
                         std::vector<uint8_t>& out, size_t limit);
};

}  // namespace dbengine
