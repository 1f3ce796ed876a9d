// Date-time conversions between the stored (day number, milliseconds) pair and the
// floating-point form.
#include "dbengine/table/TABSDateTime.h"

#include <cmath>
#include <cstdio>

namespace dbengine {

namespace {

// The result keeps the sign of x because trunc rounds toward zero. For example, fraction(-1.25) is
// -0.25, not 0.75.
double fraction(double x) { return x - std::trunc(x); }

// Civil date of a day count from 1970-01-01 (Howard Hinnant's algorithm).
void civilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  // The era division rounds toward negative infinity by subtracting 146096 first, since C++
  // integer division truncates toward zero.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts months starting from March, so mp 10 and 11 are January and February of the
  // following year. That is why y adds one when m <= 2.
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

}  // namespace

double TABSDateTime::toDateTime() const {
  // Example: Date 693595 with Time 43200000 gives (693595 - 693594) + 0.5 = 1.5.
  return static_cast<double>(static_cast<int64_t>(Date) - kDelphiEpochDay) +
         fraction(static_cast<double>(Time) / kMillisecondsPerDay);
}

TABSDateTime TABSDateTime::fromDateTime(double value) {
  TABSDateTime result;
  // This is the inverse of toDateTime. For example, 1.5 gives Date 693595 and Time round(0.5 *
  // 86400000) = 43200000.
  result.Date = static_cast<int32_t>(std::trunc(value) + kDelphiEpochDay);
  result.Time = static_cast<int32_t>(std::round(fraction(value) * kMillisecondsPerDay));
  return result;
}

double storedDateToDateTime(int32_t date) {
  return static_cast<double>(static_cast<int64_t>(date) - TABSDateTime::kDelphiEpochDay);
}

double storedTimeToDateTime(int32_t time) {
  return fraction(static_cast<double>(time) / TABSDateTime::kMillisecondsPerDay);
}

CalendarDateTime decodeDateTime(double value) {
  CalendarDateTime out;
  // A non-finite value, or one beyond 1e8 days, returns the all-zero CalendarDateTime before any
  // integer conversion.
  if (!std::isfinite(value) || std::fabs(value) > 1e8) return out;
  // Unlike trunc, floor keeps the time of day nonnegative for negative values. For example, -0.25
  // gives days -1 and ms 0.75 * 86400000 = 64800000.
  int64_t days = static_cast<int64_t>(std::floor(value));
  int64_t ms = std::llround((value - static_cast<double>(days)) * TABSDateTime::kMillisecondsPerDay);
  // Rounding a fraction within half a millisecond of 1 yields a full day. This step carries it
  // into days so that hour stays below 24.
  if (ms >= TABSDateTime::kMillisecondsPerDay) {
    ms -= TABSDateTime::kMillisecondsPerDay;
    ++days;
  }
  // Day 0 of the floating-point form is 1899-12-30, i.e. 25,569 days before 1970-01-01.
  civilFromDays(days - 25569, out.year, out.month, out.day);
  out.hour = static_cast<int>(ms / 3600000);
  out.minute = static_cast<int>(ms / 60000 % 60);
  out.second = static_cast<int>(ms / 1000 % 60);
  out.millisecond = static_cast<int>(ms % 1000);
  return out;
}

char* formatDateTime(double value, char (&buffer)[32]) {
  const auto c = decodeDateTime(value);
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", c.year, c.month, c.day, c.hour,
                c.minute, c.second, c.millisecond);
  return buffer;
}

}  // namespace dbengine
