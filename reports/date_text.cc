#include "reports/date_text.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "calendar/civil_time.h"
#include "pdb/palm_time.h"

namespace {

constexpr int32_t kNeverSet = static_cast<int32_t>(0u - kPalmEpochOffset);
constexpr const char* kDateFormat = "%s %s %02d %02d:%02d:%02d %4d\n";

const char* const kWeekdays[7] = {"Sun", "Mon", "Tue", "Wed",
                                  "Thu", "Fri", "Sat"};
const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The header holds a 32-bit Palm time, so every stored value stands for one
// moment between 1904 and 2040; a value that wrapped below zero is taken
// back to that moment rather than read as a time before 1970.
int64_t secondsOfPalmTime(int32_t headerTime) {
  const uint32_t palm = unixToPalmTime(headerTime);
  return static_cast<int64_t>(palm) - kPalmEpochOffset;
}

// With TZ set the platform converts; where it cannot (a time its calendar
// does not cover), the time is shown in UTC.
CivilTime zoneTime(int64_t seconds) {
  if (getenv("TZ") == nullptr) return defaultZoneTime(seconds);
  const time_t t = static_cast<time_t>(seconds);
  const struct tm* local =
      (static_cast<int64_t>(t) == seconds) ? localtime(&t) : nullptr;
  if (local == nullptr) return civilFromSeconds(seconds);
  CivilTime c;
  c.year = local->tm_year + 1900;
  c.month = local->tm_mon + 1;
  c.day = local->tm_mday;
  c.hour = local->tm_hour;
  c.minute = local->tm_min;
  c.second = local->tm_sec;
  c.weekday = local->tm_wday;
  return c;
}

}  // namespace

DateText formatDateText(int32_t headerTime) {
  DateText result;
  if (headerTime == kNeverSet) {
    snprintf(result.text, sizeof result.text, "0\n");
    return result;
  }
  const CivilTime c = zoneTime(secondsOfPalmTime(headerTime));
  const int weekday = (c.weekday >= 0 && c.weekday < 7) ? c.weekday : 0;
  const int month = (c.month >= 1 && c.month <= 12) ? c.month : 1;
  snprintf(result.text, sizeof result.text, kDateFormat, kWeekdays[weekday],
           kMonths[month - 1], c.day, c.hour, c.minute, c.second, c.year);
  return result;
}
