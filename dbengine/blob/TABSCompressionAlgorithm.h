// The compression algorithm byte shared by BLOB field definitions and internal-file headers.
#pragma once

#include <cstdint>

namespace dbengine {

enum class TABSCompressionAlgorithm : uint8_t {
  acaNone = 0,
  acaZLIB = 1,
  acaBZIP = 2,
  acaPPM = 3,  // the engine's own compressor; we cannot decode it
};

}  // namespace dbengine
