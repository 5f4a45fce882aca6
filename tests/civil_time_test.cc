/*
 * Checks day counts and calendar dates against each other, then the default zone's local times and
 * the report's date texts. The first test walks a calendar of its own beside civilFromSeconds and
 * daysFromCivil, a day at a time. The later tests write their instants with daysFromCivil, through
 * utc, so an error in it shows up in them as well.
 */
#include "calendar/civil_time.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "pdb/palm_time.h"
#include "reports/date_text.h"

namespace {

int64_t utc(int y, int mo, int d, int h, int mi, int s) {
  return daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
}

std::string defaultZoneText(int64_t t) {
  const CivilTime c = defaultZoneTime(t);
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed",
                                      "Thu", "Fri", "Sat"};
  char text[64];
  snprintf(text, sizeof text, "%s %04d-%02d-%02d %02d:%02d:%02d",
           kDays[c.weekday], c.year, c.month, c.day, c.hour, c.minute,
           c.second);
  return text;
}

}  // namespace

// Both sides of the comparison go through this one text, so a failure shows every field of the two
// dates at once.
std::string civilText(int year, int month, int day, int64_t secondOfDay,
                      int weekday) {
  char text[64];
  snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d weekday %d", year,
           month, day, static_cast<int>(secondOfDay / 3600),
           static_cast<int>(secondOfDay / 60 % 60),
           static_cast<int>(secondOfDay % 60), weekday);
  return text;
}

// Every day a header time can fall on in some zone, from 1903-12-31 (a
// Thursday, the day before the Palm epoch) to 2040-02-07, counted forward a
// day at a time by a calendar of the test's own, each at another time of day.
TEST(CivilTime, AgreesWithACountedCalendarOnEveryDayFrom1903To2040) {
  static const int kMonthDays[12] = {31, 28, 31, 30, 31, 30,
                                     31, 31, 30, 31, 30, 31};
  int year = 1903, month = 12, day = 31, weekday = 4;
  int64_t days = -24108;  // 1903-12-31, checked below against 1970-01-01
  for (;;) {
    // The remainder of a negative number is negative or zero in C++, so a day is added and the
    // remainder taken again: day -1 gives -7919, then 78481, which is 21:48:01.
    const int64_t secondOfDay = ((days * 7919) % 86400 + 86400) % 86400;
    const CivilTime c = civilFromSeconds(days * 86400 + secondOfDay);
    ASSERT_EQ(civilText(c.year, c.month, c.day,
                        c.hour * 3600 + c.minute * 60 + c.second, c.weekday),
              civilText(year, month, day, secondOfDay, weekday))
        << "day " << days;
    ASSERT_EQ(daysFromCivil(year, month, day), days)
        << civilText(year, month, day, 0, weekday);
    if (year == 1970 && month == 1 && day == 1) {
      ASSERT_EQ(days, 0);
    }
    if (year == 2040 && month == 2 && day == 7) break;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int length = kMonthDays[month - 1] + (month == 2 && leap ? 1 : 0);
    ++days;
    weekday = (weekday + 1) % 7;
    if (++day > length) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
}

// Local time is five hours behind UTC, four in daylight time. On 1999-04-04 the second after
// 01:59:59 is 03:00:00, and on 1999-10-31 both 06:00 and 07:00 UTC read 02:00:00.
TEST(DefaultZone, FollowsTheFixedDaylightRule) {
  struct Case {
    int64_t t;
    const char* local;
  } cases[] = {
      {utc(2001, 3, 1, 14, 5, 0), "Thu 2001-03-01 09:05:00"},
      {utc(2001, 7, 4, 12, 0, 0), "Wed 2001-07-04 08:00:00"},
      {utc(1999, 4, 4, 6, 59, 59), "Sun 1999-04-04 01:59:59"},
      {utc(1999, 4, 4, 7, 0, 0), "Sun 1999-04-04 03:00:00"},
      {utc(1999, 10, 31, 6, 0, 0), "Sun 1999-10-31 02:00:00"},
      {utc(1999, 10, 31, 7, 0, 0), "Sun 1999-10-31 02:00:00"},
      {utc(2000, 2, 29, 23, 59, 59), "Tue 2000-02-29 18:59:59"},
      // Up to 1986 daylight time starts on the last Sunday of April.
      {utc(1986, 4, 6, 12, 0, 0), "Sun 1986-04-06 07:00:00"},
      {utc(1986, 4, 27, 7, 0, 0), "Sun 1986-04-27 03:00:00"},
      {utc(1987, 4, 5, 7, 0, 0), "Sun 1987-04-05 03:00:00"},
      {0, "Wed 1969-12-31 19:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(defaultZoneText(c.t), c.local) << c.t;
}

TEST(DateText, NeverSetIsZeroAndOtherValuesAreDates) {
  // The expected texts are in the default zone, so a TZ from the environment must not be there. It
  // stays unset for later tests in the same process.
  unsetenv("TZ");
  EXPECT_STREQ(formatDateText(palmToUnixTime(0)).text, "0\n");
  EXPECT_STREQ(
      formatDateText(static_cast<int32_t>(utc(2001, 3, 1, 14, 5, 0))).text,
      "Thu Mar 01 09:05:00 2001\n");
  // Palm times before 1970 and after 2038 keep their own dates.
  EXPECT_STREQ(formatDateText(palmToUnixTime(28800)).text,
               "Fri Jan 01 03:00:00 1904\n");
  // The largest Palm time is 2212122495 seconds after the start of 1970, more than int32_t holds,
  // so it has to stay in a wider type on its way to the text. The local time is 06:28:15 UTC less
  // five hours.
  EXPECT_STREQ(formatDateText(palmToUnixTime(0xFFFFFFFFu)).text,
               "Mon Feb 06 01:28:15 2040\n");
}
