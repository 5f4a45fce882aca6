#include "export/ical/calendar_time.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "calendar/civil_time.h"

namespace {

constexpr int kMonthsPerYear = 12;
constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;
constexpr int kSecondsPerMinute = 60;
constexpr int64_t kSecondsPerDay = 86400;
// The zone files' first four bytes.
constexpr char kZoneFileMagic[] = "TZif";
constexpr size_t kZoneFileMagicSize = 4;

// The decimal digits of a number of 0 or more, zero-padded to width, at
// text; where they end. A calendar writes many dates, and printf takes a
// quarter of the time.
char* putDigits(int value, int width, char* text) {
  char digits[16];
  int n = 0;
  unsigned v = value < 0 ? 0u : static_cast<unsigned>(value);
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0 && n < static_cast<int>(sizeof digits));
  for (int i = n; i < width; ++i) *text++ = '0';
  while (n > 0) *text++ = digits[--n];
  return text;
}

// Two digits of a number from 0 to 99, as months, days and times of day
// are; others go the long way.
inline char* putTwoDigits(int value, char* text) {
  if (value < 0 || value > 99) return putDigits(value, 2, text);
  text[0] = static_cast<char>('0' + value / 10);
  text[1] = static_cast<char>('0' + value % 10);
  return text + 2;
}

char* putDate(int year, int month, int day, char* text) {
  if (year >= 0 && year <= 9999) {
    text = putTwoDigits(year / 100, text);
    text = putTwoDigits(year % 100, text);
  } else {
    text = putDigits(year, 4, text);
  }
  text = putTwoDigits(month, text);
  return putTwoDigits(day, text);
}

// The room holds a date of any int year: ten digits for the year and the
// rest.
char* putDateTimeText(int year, int month, int day, int hour, int minute,
                      int second, bool utc, char* text) {
  char* end = putDate(year, month, day, text);
  *end++ = 'T';
  end = putTwoDigits(hour, end);
  end = putTwoDigits(minute, end);
  end = putTwoDigits(second, end);
  if (utc) *end++ = 'Z';
  return end;
}

char* putUtcTimeValue(int64_t unixSeconds, char* text) {
  const CivilTime utc = civilFromSeconds(unixSeconds);
  return putDateTimeText(utc.year, utc.month, utc.day, utc.hour, utc.minute,
                         utc.second, true, text);
}

CivilDay previousDay(const CivilDay& day) {
  if (day.day > 1) return CivilDay{day.year, day.month, day.day - 1};
  if (day.month > 1) {
    return CivilDay{day.year, day.month - 1,
                    daysInMonth(day.year, day.month - 1)};
  }
  return CivilDay{day.year - 1, kMonthsPerYear, 31};
}

// The UTC time of a local time on a real day whose offset holds all day:
// less than a day away, so on the same day, the one before or the one
// after.
char* putUtcOfSteadyDay(const CivilDay& day, int64_t offset,
                        int64_t secondOfDay, char* text) {
  int64_t utc = secondOfDay - offset;
  CivilDay utcDay = day;
  if (utc < 0) {
    utc += kSecondsPerDay;
    utcDay = previousDay(day);
  } else if (utc >= kSecondsPerDay) {
    utc -= kSecondsPerDay;
    utcDay = nextDay(day);
  }
  const int second = static_cast<int>(utc % kSecondsPerMinute);
  const int minutes = static_cast<int>(utc / kSecondsPerMinute);
  return putDateTimeText(utcDay.year, utcDay.month, utcDay.day,
                         minutes / kMinutesPerHour, minutes % kMinutesPerHour,
                         second, true, text);
}

#ifndef _WIN32
// A name that stays inside the zone folder and names a zone file there.
bool isZoneOfDatabase(const std::string& zone) {
  if (zone.empty() || zone[0] == '/' || zone.find("..") != std::string::npos) {
    return false;
  }
  const char* dir = std::getenv("TZDIR");
  std::string path =
      std::string(dir && *dir ? dir : "/usr/share/zoneinfo") + "/" + zone;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char magic[kZoneFileMagicSize] = {};
  const bool isZone =
      std::fread(magic, 1, sizeof magic, file) == sizeof magic &&
      std::string(magic, sizeof magic) == kZoneFileMagic;
  std::fclose(file);
  return isZone;
}
#endif

}  // namespace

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

std::string dateValue(const CivilDay& day) {
  char text[kDateTimeRoom];
  return std::string(text, putDateValue(day, text));
}

char* putDateValue(const CivilDay& day, char* text) {
  return putDate(day.year, day.month, day.day, text);
}

std::string localTimeValue(const CivilDay& day, int hour, int minute,
                           int second) {
  char text[kDateTimeRoom];
  return std::string(text, putLocalTimeValue(day, hour, minute, second, text));
}

char* putLocalTimeValue(const CivilDay& day, int hour, int minute, int second,
                        char* text) {
  return putDateTimeText(day.year, day.month, day.day, hour, minute, second,
                         false, text);
}

std::string utcTimeValue(int64_t unixSeconds) {
  char text[kDateTimeRoom];
  return std::string(text, putUtcTimeValue(unixSeconds, text));
}

WallClock::~WallClock() {
  if (zone_.empty()) return;
#ifndef _WIN32
  if (hadTz_) {
    setenv("TZ", savedTz_.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
#endif
}

bool WallClock::select(const std::string& zone, std::string* error) {
  if (zone.empty()) return true;
#ifdef _WIN32
  *error = "--timezone needs a zone database, which Windows does not have";
  return false;
#else
  if (!isZoneOfDatabase(zone)) {
    *error = "no time zone '" + zone +
             "' in the system's zone database (its names, such as "
             "Europe/Paris, are the files below /usr/share/zoneinfo; "
             "'timedatectl list-timezones' lists them)";
    return false;
  }
  const char* tz = std::getenv("TZ");
  hadTz_ = tz != nullptr;
  if (hadTz_) savedTz_ = tz;
  setenv("TZ", zone.c_str(), 1);
  tzset();
  zone_ = zone;
  return true;
#endif
}

std::string WallClock::dateTimeValue(const CivilDay& day, int hour, int minute,
                                     int second) const {
  char text[kDateTimeRoom];
  return std::string(text, putDateTimeValue(day, hour, minute, second, text));
}

char* WallClock::putDateTimeValue(const CivilDay& day, int hour, int minute,
                                  int second, char* text) const {
  if (zone_.empty()) {
    return putLocalTimeValue(day, hour, minute, second, text);
  }
  const bool timeOfDay = hour >= 0 && hour < kHoursPerDay && minute >= 0 &&
                         minute < kMinutesPerHour && second >= 0 &&
                         second < kSecondsPerMinute;
  if (timeOfDay) {
    const DayOffset& offset = offsetOn(day);
    if (offset.steady) {
      return putUtcOfSteadyDay(
          day, offset.seconds,
          (hour * kMinutesPerHour + minute) * kSecondsPerMinute + second, text);
    }
  }
  return putUtcTimeValue(zoneSeconds(day, hour, minute, second), text);
}

// The zone's rules take far longer than the arithmetic, so each day's
// offset is found once: from its first and its last second. When the two
// agree the offset holds all day, since no zone changes its offset twice
// within one day; a day of a change goes through the rules time by time.
const WallClock::DayOffset& WallClock::offsetOn(const CivilDay& day) const {
  const int64_t number = daysFromCivil(day.year, day.month, day.day);
  DayOffset& cached = days_[static_cast<uint64_t>(number) % kCachedDays];
  if (cached.day == number) return cached;
  const int64_t midnight = number * kSecondsPerDay;
  const int64_t last = kSecondsPerDay - 1;
  const int64_t first = midnight - zoneSeconds(day, 0, 0, 0);
  const int64_t end = midnight + last - zoneSeconds(day, 23, 59, 59);
  cached.day = number;
  cached.steady =
      first == end && first > -kSecondsPerDay && first < kSecondsPerDay;
  cached.seconds = first;
  return cached;
}

int64_t WallClock::zoneSeconds(const CivilDay& day, int hour, int minute,
                               int second) {
  std::tm local = {};
  local.tm_year = day.year - 1900;
  local.tm_mon = day.month - 1;
  local.tm_mday = day.day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;  // the zone's rules decide whether summer time holds
  return static_cast<int64_t>(std::mktime(&local));
}
