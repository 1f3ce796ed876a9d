// Column types and cell values as the query engine sees them: a small set of kinds that
// decide comparisons, whatever field type a table stores them in.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dbengine/blob/TABSCompressedBLOBStream.h"

namespace dbengine {

// What a column holds, for comparisons, LIKE and output.
enum class SqlColumnType {
  kInteger,    // every signed, unsigned and autoincrement integer
  kFloat,      // single, double, extended and currency
  kBoolean,
  kDate,
  kTime,
  kDateTime,   // date-time and time stamp
  kAnsiText,   // fixed and variable 8-bit strings, GUIDs
  kWideText,   // fixed and variable wide strings
  kAnsiMemo,   // BLOB holding 8-bit text
  kWideMemo,   // BLOB holding UTF-16LE text
  kBytes,      // fixed and variable raw bytes
  kBlob,       // binary BLOB and graphic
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

// A stored BLOB value of one row. Implementations stay valid after the row source moved on,
// and for as long as the source's table stays open.
class SqlBlob {
 public:
  virtual ~SqlBlob() = default;
  // A read-only stream over the value, positioned at 0.
  virtual std::unique_ptr<TABSCompressedBLOBStream> openStream() const = 0;
  // Replaces `out` with the whole value, decompressed (reusing its capacity).
  virtual void readInto(std::vector<uint8_t>& out) const = 0;
  std::vector<uint8_t> readAll() const {
    std::vector<uint8_t> out;
    readInto(out);
    return out;
  }
};

// Date-time as stored: day number (days since 0001-01-01, plus one) and milliseconds.
struct SqlDateTime {
  int32_t date = 0;
  int32_t time = 0;
  auto operator<=>(const SqlDateTime&) const = default;
};

class SqlValue {
 public:
  enum class Kind { kNull, kInteger, kFloat, kBoolean, kDateTime, kAnsiText, kWideText, kBytes, kBlob };

  SqlValue() = default;
  static SqlValue integer(int64_t value) { return SqlValue(Kind::kInteger, value); }
  static SqlValue real(double value) { return SqlValue(Kind::kFloat, value); }
  static SqlValue boolean(bool value) { return SqlValue(Kind::kBoolean, value); }
  // Dates carry time 0; times carry date 0.
  static SqlValue dateTime(SqlDateTime value) { return SqlValue(Kind::kDateTime, value); }
  static SqlValue ansiText(std::string value) { return SqlValue(Kind::kAnsiText, std::move(value)); }
  static SqlValue wideText(std::u16string value) { return SqlValue(Kind::kWideText, std::move(value)); }
  static SqlValue bytes(std::string value) { return SqlValue(Kind::kBytes, std::move(value)); }
  static SqlValue blob(std::shared_ptr<const SqlBlob> value) { return SqlValue(Kind::kBlob, std::move(value)); }

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::kNull; }

  int64_t asInteger() const { return std::get<int64_t>(value_); }
  double asFloat() const { return std::get<double>(value_); }
  bool asBoolean() const { return std::get<bool>(value_); }
  SqlDateTime asDateTime() const { return std::get<SqlDateTime>(value_); }
  // 8-bit text and raw bytes.
  const std::string& asBytes() const { return std::get<std::string>(value_); }
  const std::u16string& asWideText() const { return std::get<std::u16string>(value_); }
  const std::shared_ptr<const SqlBlob>& asBlob() const { return std::get<std::shared_ptr<const SqlBlob>>(value_); }

 private:
  using Storage = std::variant<std::monostate, int64_t, double, bool, SqlDateTime, std::string, std::u16string,
                               std::shared_ptr<const SqlBlob>>;
  template <typename T>
  SqlValue(Kind kind, T value) : kind_(kind), value_(std::move(value)) {}

  Kind kind_ = Kind::kNull;
  Storage value_;
};

// A BLOB already held in memory (test sources, small values).
class SqlMemoryBlob : public SqlBlob {
 public:
  explicit SqlMemoryBlob(std::vector<uint8_t> bytes) : bytes_(std::make_shared<MemoryBlobData>(std::move(bytes))) {}
  std::unique_ptr<TABSCompressedBLOBStream> openStream() const override;
  void readInto(std::vector<uint8_t>& out) const override {
    out.assign(bytes_->inMemory()->begin(), bytes_->inMemory()->end());
  }

 private:
  std::shared_ptr<MemoryBlobData> bytes_;
};

}  // namespace dbengine
