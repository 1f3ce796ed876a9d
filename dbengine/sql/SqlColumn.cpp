// Names of the query engine's column types.
#include "dbengine/sql/SqlColumn.h"

namespace dbengine {

// The text kinds return field-type names such as "String" and "Memo" rather than their enum names;
// messages about incompatible types use these names.
std::string_view sqlTypeName(SqlColumnType type) {
  switch (type) {
    case SqlColumnType::kInteger:
      return "Integer";
    case SqlColumnType::kFloat:
      return "Float";
    case SqlColumnType::kBoolean:
      return "Boolean";
    case SqlColumnType::kDate:
      return "Date";
    case SqlColumnType::kTime:
      return "Time";
    case SqlColumnType::kDateTime:
      return "DateTime";
    case SqlColumnType::kAnsiText:
      return "String";
    case SqlColumnType::kWideText:
      return "WideString";
    case SqlColumnType::kAnsiMemo:
      return "Memo";
    case SqlColumnType::kWideMemo:
      return "WideMemo";
    case SqlColumnType::kBytes:
      return "Bytes";
    case SqlColumnType::kBlob:
      return "Blob";
  }
  // Reached only for a value outside the enumerators, such as one cast from an integer.
  return "Unknown";
}

// kBytes is not a BLOB type here even though it holds raw bytes; only these three kinds are
// BLOB-backed.
bool isBlobType(SqlColumnType type) {
  return type == SqlColumnType::kAnsiMemo || type == SqlColumnType::kWideMemo || type == SqlColumnType::kBlob;
}

}  // namespace dbengine
