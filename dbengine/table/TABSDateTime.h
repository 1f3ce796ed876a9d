// The engine's stored dates and times and their floating-point date-time form (days since
// 1899-12-30, fraction = time of day), plus a calendar breakdown for display.
#pragma once

#include <cstdint>

namespace dbengine {

struct TABSDateTime {
  static constexpr int32_t kDelphiEpochDay = 693594;  // day number of 1899-12-30
  static constexpr int32_t kMillisecondsPerDay = 86400000;

  int32_t Date = 0;  // days since 0001-01-01, plus one
  int32_t Time = 0;  // milliseconds since midnight

  double toDateTime() const;
  static TABSDateTime fromDateTime(double value);
};

// A stored bftDate / bftTime alone, as a floating-point date-time.
double storedDateToDateTime(int32_t date);
double storedTimeToDateTime(int32_t time);

struct CalendarDateTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Splits a floating-point date-time into calendar fields (proleptic Gregorian), with the
// time rounded to the millisecond.
CalendarDateTime decodeDateTime(double value);
// "YYYY-MM-DD HH:MM:SS.mmm".
char* formatDateTime(double value, char (&buffer)[32]);

}  // namespace dbengine
