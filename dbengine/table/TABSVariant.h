// A typed value stored in the metadata (default values, check limits):
//
//   DataType  uint8   base type code
//   IsNull    uint8   non-zero = null
//   DataSize  int32   only when not null
//   data      DataSize bytes in the base type's stored encoding
#pragma once

#include <cstdint>
#include <vector>

#include "dbengine/table/MetadataReader.h"

namespace dbengine {

struct TABSVariant {
  uint8_t DataType = 0;
  bool IsNull = true;
  std::vector<uint8_t> Data;

  static TABSVariant read(MetadataReader& reader);
};

}  // namespace dbengine
