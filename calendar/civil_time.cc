#include "calendar/civil_time.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kStandardOffset = -5 * kSecondsPerHour;
constexpr int kEpochYear = 1970;
constexpr int kEpochWeekday = 4;  // 1970-01-01 was a Thursday
constexpr int kMonthsPerYear = 12;

// The default zone's daylight time: from the first Sunday of April (the last
// Sunday of April up to 1986) to the last Sunday of October, both changes at
// 02:00 standard time.
constexpr int kLastYearOfLateStart = 1986;
constexpr int kDaylightStartMonth = 4;
constexpr int kDaylightEndMonth = 10;
constexpr int64_t kChangeHour = 2;
constexpr int64_t kDaylightShift = kSecondsPerHour;

int64_t floorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

bool isLeapYear(int64_t y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Leap years from year 1 up to but not including y.
int64_t leapYearsBefore(int64_t y) {
  const int64_t p = y - 1;
  return floorDiv(p, 4) - floorDiv(p, 100) + floorDiv(p, 400);
}

int64_t daysBeforeYear(int64_t y) {
  return 365 * (y - kEpochYear) + leapYearsBefore(y) -
         leapYearsBefore(kEpochYear);
}

int firstSunday(int year, int month) {
  const int w = weekdayOfDays(daysFromCivil(year, month, 1));
  return 1 + (7 - w) % 7;
}

int lastSunday(int year, int month) {
  const int last = daysInMonth(year, month);
  return last - weekdayOfDays(daysFromCivil(year, month, last));
}

}  // namespace

int weekdayOfDays(int64_t days) {
  return static_cast<int>(days + kEpochWeekday -
                          7 * floorDiv(days + kEpochWeekday, 7));
}

bool isRealDay(const CivilDay& day) {
  return day.month >= 1 && day.month <= kMonthsPerYear && day.day >= 1 &&
         day.day <= daysInMonth(day.year, day.month);
}

CivilDay nextDay(const CivilDay& day) {
  if (day.day < daysInMonth(day.year, day.month)) {
    return CivilDay{day.year, day.month, day.day + 1};
  }
  if (day.month < kMonthsPerYear) return CivilDay{day.year, day.month + 1, 1};
  return CivilDay{day.year + 1, 1, 1};
}

CivilDay previousDay(const CivilDay& day) {
  if (day.day > 1) return CivilDay{day.year, day.month, day.day - 1};
  if (day.month > 1) {
    return CivilDay{day.year, day.month - 1,
                    daysInMonth(day.year, day.month - 1)};
  }
  return CivilDay{day.year - 1, kMonthsPerYear, 31};
}

int daysInMonth(int64_t year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return (month == 2 && isLeapYear(year)) ? 29 : kDays[month - 1];
}

int64_t daysFromCivil(int year, int month, int day) {
  // The days of the months before month m (1 to 13) in a common year.
  static const int kDaysBeforeMonth[14] = {0,   0,   31,  59,  90,  120, 151,
                                           181, 212, 243, 273, 304, 334, 365};
  const int m = month < 1 ? 1 : month > 13 ? 13 : month;
  const int leapDay = m > 2 && isLeapYear(year) ? 1 : 0;
  return daysBeforeYear(year) + kDaysBeforeMonth[m] + leapDay + day - 1;
}

CivilTime civilFromSeconds(int64_t seconds) {
  const int64_t days = floorDiv(seconds, kSecondsPerDay);
  int64_t rest = seconds - days * kSecondsPerDay;

  // A first guess near the right year, then moved until the year holds
  // the day: back for days before it, forward for days after it.
  int64_t year = kEpochYear + floorDiv(days, 365);
  while (daysBeforeYear(year) > days) --year;
  while (daysBeforeYear(year + 1) <= days) ++year;
  int64_t dayOfYear = days - daysBeforeYear(year);
  int month = 1;
  while (dayOfYear >= daysInMonth(year, month)) {
    dayOfYear -= daysInMonth(year, month);
    ++month;
  }

  CivilTime t;
  t.year = static_cast<int>(year);
  t.month = month;
  t.day = static_cast<int>(dayOfYear) + 1;
  t.hour = static_cast<int>(rest / kSecondsPerHour);
  rest %= kSecondsPerHour;
  t.minute = static_cast<int>(rest / 60);
  t.second = static_cast<int>(rest % 60);
  t.weekday = weekdayOfDays(days);
  return t;
}

CivilTime defaultZoneTime(int64_t unixSeconds) {
  const int year = civilFromSeconds(unixSeconds + kStandardOffset).year;
  const int startDay = year <= kLastYearOfLateStart
                           ? lastSunday(year, kDaylightStartMonth)
                           : firstSunday(year, kDaylightStartMonth);
  const int endDay = lastSunday(year, kDaylightEndMonth);
  // Seconds from 00:00 UTC of a change's day to the change.
  const int64_t change = kChangeHour * kSecondsPerHour - kStandardOffset;
  const int64_t start =
      daysFromCivil(year, kDaylightStartMonth, startDay) * kSecondsPerDay +
      change;
  const int64_t end =
      daysFromCivil(year, kDaylightEndMonth, endDay) * kSecondsPerDay + change;
  const bool daylight = unixSeconds >= start && unixSeconds < end;
  return civilFromSeconds(unixSeconds + kStandardOffset +
                          (daylight ? kDaylightShift : 0));
}
