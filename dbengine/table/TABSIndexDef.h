// One index definition of a table's metadata (section 2).
//
//   Name            uint8 length + characters
//   ObjectID        int32
//   IndexType       uint8    0 = B-tree
//   Unique          ByteBool
//   Primary         ByteBool
//   column count    int32
//   RootPageNo      int32    root of the index B-tree
//   per column: FieldName (uint8 length + characters), Descending (ByteBool),
//               CaseInsensitive (ByteBool), MaxIndexedSize (int32)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dbengine/table/MetadataReader.h"

namespace dbengine {

struct TABSIndexColumn {
  std::string FieldName;
  bool Descending = false;
  bool CaseInsensitive = false;
  int32_t MaxIndexedSize = 0;
};

struct TABSIndexDef {
  std::string Name;
  int32_t ObjectID = 0;
  uint8_t IndexType = 0;
  bool Unique = false;
  bool Primary = false;
  int32_t RootPageNo = -1;
  std::vector<TABSIndexColumn> Columns;

  static TABSIndexDef read(MetadataReader& reader);
};

}  // namespace dbengine
