// One field definition of a table's metadata (section 1), plus its place in the record.
//
//   Name                      uint8 length + characters
//   ObjectID                  int32
//   BaseFieldType             uint8
//   AdvancedFieldType         uint8
//   FieldSize                 int32   N (0 for fixed-size types, 38 for GUIDs)
//   BLOBCompressionAlgorithm  uint8   only for base types 18-20
//   BLOBCompressionMode       uint8   only for base types 18-20
//   BLOBBlockSize             int32   only for base types 18-20
//   AutoincIncrement          int64
//   AutoincInitialValue       int64
//   AutoincMinValue           int64
//   AutoincMaxValue           int64
//   AutoincCycled             uint8 (ByteBool)
//   default value             variant
#pragma once

#include <cstdint>
#include <string>

#include "dbengine/blob/TABSCompressionAlgorithm.h"
#include "dbengine/table/MetadataReader.h"
#include "dbengine/table/TABSFieldTypes.h"
#include "dbengine/table/TABSVariant.h"

namespace dbengine {

struct TABSFieldDef {
  std::string Name;
  int32_t ObjectID = 0;
  TABSBaseFieldType BaseFieldType = TABSBaseFieldType::bftUnknown;
  TABSAdvancedFieldType AdvancedFieldType = TABSAdvancedFieldType::aftUnknown;
  int32_t FieldSize = 0;
  TABSCompressionAlgorithm BLOBCompressionAlgorithm = TABSCompressionAlgorithm::acaNone;
  uint8_t BLOBCompressionMode = 0;
  int32_t BLOBBlockSize = 0;
  int64_t AutoincIncrement = 1;
  int64_t AutoincInitialValue = 0;
  int64_t AutoincMinValue = 0;
  int64_t AutoincMaxValue = INT64_MAX;
  bool AutoincCycled = false;
  TABSVariant DefaultValue;

  // Filled by the layout step of table opening.
  int32_t FieldNo = 0;
  int32_t MemoryOffset = 0;
  int32_t DiskOffset = 0;
  int32_t MemorySize = 0;
  int32_t DiskSize = 0;

  bool IsBlob() const { return isBlobBaseType(BaseFieldType); }

  static TABSFieldDef read(MetadataReader& reader);
};

}  // namespace dbengine
