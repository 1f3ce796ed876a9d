// Column types of the query engine: a small set of kinds that decide comparisons, LIKE and
// output, whatever field type a table stores a column in.
#pragma once

#include <string>
#include <string_view>

namespace dbengine {

// What a column holds, for comparisons, LIKE and output.
enum class SqlColumnType {
  kInteger,  // every signed, unsigned and autoincrement integer
  kFloat,    // single, double, extended and currency
  kBoolean,
  kDate,
  kTime,
  kDateTime,  // date-time and time stamp
  kAnsiText,  // fixed and variable 8-bit strings, GUIDs
  kWideText,  // fixed and variable wide strings
  kAnsiMemo,  // BLOB holding 8-bit text
  kWideMemo,  // BLOB holding UTF-16LE text
  kBytes,     // fixed and variable raw bytes
  kBlob,      // binary BLOB and graphic
};

// The name used in messages about a type.
std::string_view sqlTypeName(SqlColumnType type);

bool isBlobType(SqlColumnType type);

struct SqlColumn {
  std::string name;
  SqlColumnType type = SqlColumnType::kInteger;
  int advancedType = 0;  // the table's field type code, for callers that format values
  int size = 0;          // declared size of string and byte fields
};

}  // namespace dbengine
