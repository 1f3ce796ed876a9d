// One constraint definition of a table's metadata (section 3).
//
//   type byte       TABSConstraintType (0 PK, 2 unique, 3 not null, 4 check)
//   Name            uint8 length + characters
//   ObjectID        int32
//   PK / unique:    schema, table, index object ids (int32 each); schema, table, index names
//                   (each int32 L + L bytes holding a length-prefixed string); int32 column
//                   count; per column int32 ColumnObjectID, int32 L + L bytes of name
//   not null/check: schema, table, column object ids (int32 each); schema, table, column
//                   names (each uint8 L + L bytes holding a length-prefixed string);
//                   check only: minimum and maximum value (variants)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dbengine/table/MetadataReader.h"
#include "dbengine/table/TABSVariant.h"

namespace dbengine {

enum class TABSConstraintType : uint8_t { ctPK = 0, ctUnique = 2, ctNotNull = 3, ctCheck = 4 };

struct TABSConstraintColumn {
  int32_t ColumnObjectID = 0;
  std::string ColumnName;
};

struct TABSConstraintDef {
  TABSConstraintType Type = TABSConstraintType::ctPK;
  std::string Name;
  int32_t ObjectID = 0;
  int32_t SchemaObjectID = 0;
  int32_t TableObjectID = 0;
  int32_t TargetObjectID = 0;  // the index (PK, unique) or the column (not null, check)
  std::string SchemaName;
  std::string TableName;
  std::string TargetName;
  std::vector<TABSConstraintColumn> Columns;  // PK and unique only
  std::optional<TABSVariant> MinValue;        // check only
  std::optional<TABSVariant> MaxValue;

  // Raises 30316 for a type byte outside 0, 2, 3, 4.
  static TABSConstraintDef read(MetadataReader& reader);
};

}  // namespace dbengine
