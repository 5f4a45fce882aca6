// Seconds since 1970-01-01 00:00:00 UTC as a civil date and time of the
// Gregorian calendar.
#ifndef QUORVEX_CALENDAR_CIVIL_TIME_H_
#define QUORVEX_CALENDAR_CIVIL_TIME_H_

#include <cstdint>

struct CivilTime {
  int year;
  int month;  // 1 to 12
  int day;    // 1 to 31
  int hour;
  int minute;
  int second;
  int weekday;  // 0 = Sunday
};

// A date without a time of day; nothing makes month and day real.
struct CivilDay {
  int year;
  int month;
  int day;
};

CivilTime civilFromSeconds(int64_t seconds);
int64_t daysFromCivil(int year, int month, int day);
// The length of month (1 to 12) of year.
int daysInMonth(int64_t year, int month);
// The weekday (0 = Sunday) of a count of days since 1970-01-01.
int weekdayOfDays(int64_t days);

// A day that exists in the Gregorian calendar: month 1 to 12, day 1 to the
// month's length.
bool isRealDay(const CivilDay& day);
// The days after and before a real day.
CivilDay nextDay(const CivilDay& day);
CivilDay previousDay(const CivilDay& day);

// The zone used when TZ is not set: five hours behind UTC, one hour less
// from 02:00 standard time on the first Sunday of April (the last Sunday of
// April up to 1986) until 02:00 standard time on the last Sunday of October.
CivilTime defaultZoneTime(int64_t unixSeconds);

#endif  // QUORVEX_CALENDAR_CIVIL_TIME_H_
