#include "reports/civil_time.h"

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

TEST(CivilTime, RoundTripsDaysAcrossCenturies) {
  EXPECT_EQ(daysFromCivil(1970, 1, 1), 0);
  EXPECT_EQ(daysFromCivil(1904, 1, 1), -24107);
  EXPECT_EQ(daysFromCivil(2000, 3, 1), 11017);
  const CivilTime c = civilFromSeconds(utc(1904, 1, 1, 8, 0, 0));
  EXPECT_EQ(c.year, 1904);
  EXPECT_EQ(c.month, 1);
  EXPECT_EQ(c.day, 1);
  EXPECT_EQ(c.hour, 8);
  EXPECT_EQ(c.weekday, 5);  // a Friday
}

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
  unsetenv("TZ");
  EXPECT_STREQ(formatDateText(palmToUnixTime(0)).text, "0\n");
  EXPECT_STREQ(formatDateText(static_cast<int32_t>(utc(2001, 3, 1, 14, 5, 0))).text,
               "Thu Mar 01 09:05:00 2001\n");
  // Palm times before 1970 and after 2038 keep their own dates.
  EXPECT_STREQ(formatDateText(palmToUnixTime(28800)).text,
               "Fri Jan 01 03:00:00 1904\n");
  EXPECT_STREQ(formatDateText(palmToUnixTime(0xFFFFFFFFu)).text,
               "Mon Feb 06 01:28:15 2040\n");
}
