// Text forms of query values: calendar dates from stored day numbers, ISO-like date and time
// strings, and values as display text.
#pragma once

#include <cstdint>
#include <string>

#include "dbengine/sql/SqlValue.h"

namespace dbengine {

struct SqlCalendarDate {
  int64_t year = 1;
  int month = 1;
  int day = 1;
};

// Stored day number (days since 0001-01-01, plus one) to a proleptic Gregorian date.
SqlCalendarDate calendarDateOf(int32_t dayNumber);

// "YYYY-MM-DD", "HH:MM:SS.mmm" and the two joined by `separator`.
std::string formatSqlDate(int32_t dayNumber);
std::string formatSqlTime(int32_t milliseconds);
std::string formatSqlDateTime(SqlDateTime value, char separator);

// The floating-point date-time (days since 1899-12-30, fraction = time of day) of a value of
// column type `type` (kDate, kTime or kDateTime).
double sqlDateTimeToDouble(SqlDateTime value, SqlColumnType type);
SqlDateTime sqlDateTimeFromDouble(double value);

// Reads a memo's BLOB as text (UTF-8): 8-bit memos through code page 1252, wide memos as UTF-16LE.
std::string memoText(const SqlValue& value, SqlColumnType type);

}  // namespace dbengine
