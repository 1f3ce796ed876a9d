// Calendar arithmetic and value text for query results.
#include "dbengine/sql/SqlValueText.h"

#include <cmath>
#include <cstdio>

#include "base/text/CodePage.h"
#include "base/text/Utf16.h"

namespace dbengine {

namespace {

// Day number of 1970-01-01 in the stored numbering. The algorithm below counts from that day.
constexpr int32_t kDayNumberOf1970 = 719163;  // day number of 1970-01-01
constexpr int32_t kDayNumberOf1899 = 693594;  // day 0 of the floating-point date-time
constexpr double kMillisecondsPerDay = 86400000.0;

}  // namespace

SqlCalendarDate calendarDateOf(int32_t dayNumber) {
  // Days since 1970-01-01 to a civil date (H. Hinnant's algorithm), in 64 bits so that any
  // stored number works.
  int64_t z = static_cast<int64_t>(dayNumber) - kDayNumberOf1970 + 719468;
  // Floor division into 400-year eras of 146097 days, so day numbers before 1970 give a negative
  // era instead of rounding toward zero.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t dayOfEra = z - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Months are counted from March (0 = March), so the leap day falls at the end of the shifted
  // year.
  const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  SqlCalendarDate date;
  date.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  date.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  // Worked example: dayNumber 719163 gives z 719468, era 4, dayOfEra 135080, yearOfEra 369,
  // dayOfYear 306, shiftedMonth 10; that is day 1, month 1, year 369 + 1600 + 1 = 1970.
  date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
  return date;
}

std::string formatSqlDate(int32_t dayNumber) {
  const SqlCalendarDate date = calendarDateOf(dayNumber);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02d", static_cast<long long>(date.year), date.month,
                date.day);
  return buffer;
}

// Hours are not wrapped at 24. For example, 3723004 ms gives "01:02:03.004".
std::string formatSqlTime(int32_t milliseconds) {
  // A negative time is damage; its sign is shown rather than folded into every part.
  const int64_t ms = milliseconds < 0 ? -static_cast<int64_t>(milliseconds) : milliseconds;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%s%02lld:%02lld:%02lld.%03lld", milliseconds < 0 ? "-" : "",
                static_cast<long long>(ms / 3600000), static_cast<long long>(ms / 60000 % 60),
                static_cast<long long>(ms / 1000 % 60), static_cast<long long>(ms % 1000));
  return buffer;
}

std::string formatSqlDateTime(SqlDateTime value, char separator) {
  return formatSqlDate(value.date) + separator + formatSqlTime(value.time);
}

double sqlDateTimeToDouble(SqlDateTime value, SqlColumnType type) {
  // fmod wraps a time of a day or more back into the day. A negative time gives a negative
  // fraction.
  const double fraction = std::fmod(value.time / kMillisecondsPerDay, 1.0);
  if (type == SqlColumnType::kTime) return fraction;
  // Example: date 693595 with time 43200000 gives 1.0 + 0.5 = 1.5.
  const double day = static_cast<double>(value.date) - kDayNumberOf1899;
  if (type == SqlColumnType::kDate) return day;
  return day + fraction;
}

SqlDateTime sqlDateTimeFromDouble(double value) {
  // Non-finite or huge values give the all-zero date-time. The bound also keeps the truncated day
  // count within int32.
  if (!std::isfinite(value) || std::fabs(value) > 3.0e6) return {};  // beyond any calendar the engine writes
  const double whole = std::trunc(value);
  SqlDateTime result;
  result.date = static_cast<int32_t>(whole) + kDayNumberOf1899;
  // Days are truncated toward zero and the time is taken from the absolute fraction. For example,
  // -1.25 gives day -1 at 21600000 ms (06:00).
  result.time = static_cast<int32_t>(std::lround(std::fabs(value - whole) * kMillisecondsPerDay));
  // Rounding can reach a full day, as for 0.9999999999; the time then becomes 0 of the next day
  // number.
  if (result.time >= kMillisecondsPerDay) result.time = 0, ++result.date;
  return result;
}

std::string memoText(const SqlValue& value, SqlColumnType type) {
  // NULL and every non-BLOB value give empty text.
  if (value.kind() != SqlValue::Kind::kBlob) return {};
  const std::vector<uint8_t> bytes = value.asBlob()->readAll();
  if (type == SqlColumnType::kWideMemo) return text::utf16ToUtf8(text::utf16LeBytesToText(bytes));
  return text::ansiToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace dbengine
