// What a BLOB stream needs to know about one stored value: block size and algorithm from the
// field definition, block count and sizes from the stored header.
#pragma once

#include <cstdint>

#include "dbengine/blob/TABSCompressionAlgorithm.h"

namespace dbengine {

struct TABSBLOBDescriptor {
  int32_t BlockSize = 0;
  int64_t NumBlocks = 0;
  int64_t UncompressedSize = 0;
  int64_t StartPosition = 0;  // where the stored data begins in the bytes holding it
  TABSCompressionAlgorithm CompressionAlgorithm = TABSCompressionAlgorithm::acaNone;
  uint8_t CompressionMode = 0;
};

}  // namespace dbengine
