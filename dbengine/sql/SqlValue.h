// Cell values as the query engine sees them: NULL, numbers, Booleans, date-times, text,
// bytes and BLOBs, whatever field type a table stores them in.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dbengine/sql/SqlBlob.h"
#include "dbengine/sql/SqlColumn.h"

namespace dbengine {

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
  static SqlValue blob(std::shared_ptr<const SqlBlob> value) {
    return SqlValue(Kind::kBlob, std::move(value));
  }

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::kNull; }

  int64_t asInteger() const { return std::get<int64_t>(value_); }
  double asFloat() const { return std::get<double>(value_); }
  bool asBoolean() const { return std::get<bool>(value_); }
  SqlDateTime asDateTime() const { return std::get<SqlDateTime>(value_); }
  // 8-bit text and raw bytes.
  const std::string& asBytes() const { return std::get<std::string>(value_); }
  const std::u16string& asWideText() const { return std::get<std::u16string>(value_); }
  const std::shared_ptr<const SqlBlob>& asBlob() const {
    return std::get<std::shared_ptr<const SqlBlob>>(value_);
  }

 private:
  using Storage = std::variant<std::monostate, int64_t, double, bool, SqlDateTime, std::string,
                               std::u16string, std::shared_ptr<const SqlBlob>>;
  template <typename T>
  SqlValue(Kind kind, T value) : kind_(kind), value_(std::move(value)) {}

  Kind kind_ = Kind::kNull;
  Storage value_;
};

}  // namespace dbengine
