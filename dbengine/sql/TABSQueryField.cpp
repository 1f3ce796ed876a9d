// Value conversions of query result fields.
#include "dbengine/sql/TABSQueryField.h"

#include <charconv>

#include "base/text/CodePage.h"
#include "base/text/Utf16.h"
#include "dbengine/sql/SqlValueText.h"
#include "dbengine/sql/TABSQuery.h"

namespace dbengine {

// Looked up on every call, so the value follows First and Next.
const SqlValue& TABSQueryField::Value() const { return query_->currentValue(index_); }

// Text, date-time and NULL give 0.
int64_t TABSQueryField::AsLargeInt() const {
  const SqlValue& value = Value();
  switch (value.kind()) {
    case SqlValue::Kind::kInteger:
      return value.asInteger();
    case SqlValue::Kind::kBoolean:
      return value.asBoolean() ? 1 : 0;
    case SqlValue::Kind::kFloat: {
      const double real = value.asFloat();
      // NaN fails both comparisons, and the ±9.2e18 bounds keep the cast inside int64. Inside that
      // range the cast truncates toward zero, e.g. -2.7 gives -2.
      if (!(real > -9.2e18 && real < 9.2e18)) return 0;  // NaN and out-of-range values have no integer
      return static_cast<int64_t>(real);
    }
    default:
      return 0;
  }
}

// A date-time gives its floating-point date-time, shaped by the column type. Text, Booleans, BLOBs
// and NULL give 0.
double TABSQueryField::AsFloat() const {
  const SqlValue& value = Value();
  switch (value.kind()) {
    case SqlValue::Kind::kFloat:
      return value.asFloat();
    case SqlValue::Kind::kInteger:
      return static_cast<double>(value.asInteger());
    case SqlValue::Kind::kDateTime:
      return AsDateTime();
    default:
      return 0;
  }
}

// Any nonzero integer is true; floats, text and NULL are false.
bool TABSQueryField::AsBoolean() const {
  const SqlValue& value = Value();
  if (value.kind() == SqlValue::Kind::kBoolean) return value.asBoolean();
  if (value.kind() == SqlValue::Kind::kInteger) return value.asInteger() != 0;
  return false;
}

double TABSQueryField::AsDateTime() const {
  const SqlValue& value = Value();
  if (value.kind() != SqlValue::Kind::kDateTime) return 0;
  // The column type decides the form: kDate gives whole days, kTime only the fraction of a day.
  return sqlDateTimeToDouble(value.asDateTime(), column_.type);
}

std::string TABSQueryField::AsString() const {
  const SqlValue& value = Value();
  switch (value.kind()) {
    case SqlValue::Kind::kNull:
      return {};
    case SqlValue::Kind::kInteger:
      return std::to_string(value.asInteger());
    case SqlValue::Kind::kFloat: {
      char buffer[64];
      // to_chars without a format gives the shortest text that reads back to the same double, e.g.
      // 0.1 gives "0.1".
      auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value.asFloat());
      return error == std::errc() ? std::string(buffer, end) : std::string();
    }
    case SqlValue::Kind::kBoolean:
      return value.asBoolean() ? "True" : "False";
    case SqlValue::Kind::kDateTime:
      // Date columns show only the date and time columns only the time; other columns show both,
      // joined by a space.
      if (column_.type == SqlColumnType::kDate) return formatSqlDate(value.asDateTime().date);
      if (column_.type == SqlColumnType::kTime) return formatSqlTime(value.asDateTime().time);
      return formatSqlDateTime(value.asDateTime(), ' ');
    case SqlValue::Kind::kAnsiText:
      return text::ansiToUtf8(value.asBytes());
    case SqlValue::Kind::kWideText:
      return text::utf16ToUtf8(value.asWideText());
    case SqlValue::Kind::kBytes:
      // Bytes are returned raw, not converted.
      return value.asBytes();
    case SqlValue::Kind::kBlob: {
      if (column_.type == SqlColumnType::kAnsiMemo || column_.type == SqlColumnType::kWideMemo) {
        return memoText(value, column_.type);
      }
      // A BLOB that is not a memo is returned as its raw bytes.
      const std::vector<uint8_t> bytes = value.asBlob()->readAll();
      return std::string(bytes.begin(), bytes.end());
    }
  }
  // Reached only for a kind outside the enumerators listed above.
  return {};
}

std::u16string TABSQueryField::AsWideString() const {
  const SqlValue& value = Value();
  if (value.kind() == SqlValue::Kind::kWideText) return value.asWideText();
  if (value.kind() == SqlValue::Kind::kAnsiText) return text::ansiToUtf16(value.asBytes());
  // Wide text is returned unchanged and 8-bit text is converted straight to UTF-16. Any other kind
  // goes through AsString's UTF-8 text.
  return text::utf8ToUtf16(AsString());
}

}  // namespace dbengine
