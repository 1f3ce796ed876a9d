// One column of an open query's result, read at the query's current row. Conversions follow
// the usual dataset rules: a NULL reads as 0, false or empty text.
#pragma once

#include <cstdint>
#include <string>

#include "dbengine/sql/SqlValue.h"

namespace dbengine {

class TABSQuery;

class TABSQueryField {
 public:
  TABSQueryField(const TABSQuery& query, size_t index, SqlColumn column)
      : query_(&query), index_(index), column_(std::move(column)) {}

  const std::string& FieldName() const { return column_.name; }
  size_t Index() const { return index_; }
  SqlColumnType Type() const { return column_.type; }
  // The field type code the table stores for this column (COUNT: 32-bit integer).
  int DataType() const { return column_.advancedType; }
  int Size() const { return column_.size; }
  bool IsBlob() const { return isBlobType(column_.type); }

  // The value at the current row; raises 10459-like misuse errors through the query.
  const SqlValue& Value() const;
  bool IsNull() const { return Value().isNull(); }

  int64_t AsLargeInt() const;
  int32_t AsInteger() const { return static_cast<int32_t>(AsLargeInt()); }
  double AsFloat() const;
  bool AsBoolean() const;
  // Floating-point date-time: days since 1899-12-30, fraction = time of day.
  double AsDateTime() const;
  // Text as UTF-8: 8-bit text decoded from code page 1252, memos read from their BLOB,
  // numbers in decimal, date-times as "YYYY-MM-DD HH:MM:SS.mmm", bytes and BLOBs raw.
  std::string AsString() const;
  std::u16string AsWideString() const;

 private:
  const TABSQuery* query_;
  size_t index_;
  SqlColumn column_;
};

}  // namespace dbengine
