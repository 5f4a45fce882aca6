/*
 * Writes dates and times as digits into a caller's array and, through WallClock, turns wall-clock
 * times into either floating or UTC values. The put functions write no terminator and return the
 * end of the text, and the functions returning a string wrap them around a local array. WallClock
 * formats the local fields directly while no zone is selected; otherwise it converts them to UTC
 * seconds and formats those. It remembers the last stretch of constant offset, so nearby times
 * need no new search of the zone's rules.
 */
#include "export/ical/calendar_time.h"

#include "calendar/civil_time.h"
#include "calendar/zone_database.h"
#include "export/digits.h"

namespace {

constexpr int kMinutesPerHour = 60;
constexpr int kSecondsPerMinute = 60;
constexpr int64_t kSecondsPerDay = 86400;

// A number of a date or time; a negative one, which no calendar date
// holds, is written as 0.
uint64_t digitsOf(int value) {
  // Cast directly, -1 would become a twenty-digit number and use up the room its callers reserve.
  return static_cast<uint64_t>(value < 0 ? 0 : value);
}

// Two digits or more, as months, days and times of day have.
char* putTwoDigits(int value, char* text) {
  return putDigits(digitsOf(value), 2, text);
}

// A four-digit year is written as two pairs, 2001 as 20 and 01. Any other year takes the general
// path with at least four digits, so 12001 keeps all five.
char* putDate(int year, int month, int day, char* text) {
  if (year >= 0 && year <= 9999) {
    text = putTwoDigits(year / 100, text);
    text = putTwoDigits(year % 100, text);
  } else {
    text = putDigits(digitsOf(year), 4, text);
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
  // The "Z" is the only difference between a UTC value and a floating one.
  if (utc) *end++ = 'Z';
  return end;
}

char* putUtcTimeValue(int64_t unixSeconds, char* text) {
  const CivilTime utc = civilFromSeconds(unixSeconds);
  return putDateTimeText(utc.year, utc.month, utc.day, utc.hour, utc.minute,
                         utc.second, true, text);
}

}  // namespace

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

std::string dayText(const CivilDay& day) {
  char text[kDateTimeRoom];
  char* end = putDigits(day.year, 4, text);
  *end++ = '-';
  end = putTwoDigits(day.month, end);
  *end++ = '-';
  end = putTwoDigits(day.day, end);
  return std::string(text, end);
}

std::string utcTimeValue(int64_t unixSeconds) {
  char text[kDateTimeRoom];
  return std::string(text, putUtcTimeValue(unixSeconds, text));
}

// zone_ is set only once the rules have loaded, because the other methods take a non-empty zone_
// as the sign that rules_ can be used. An empty name succeeds without changing anything.
bool WallClock::select(const std::string& zone, std::string* error) {
  if (zone.empty()) return true;
  if (!loadZone(zone, &rules_, error)) return false;
  zone_ = zone;
  return true;
}

// Builds the local time as seconds first, then takes off the zone's offset. Noon on 2001-02-01 is
// 981028800; with an offset of 3600 the result is 981025200, or 11:00 UTC. Although const, it
// updates steady_, so threads sharing one WallClock need a lock.
int64_t WallClock::utcSeconds(const CivilDay& day, int hour, int minute,
                              int second) const {
  const int64_t local =
      daysFromCivil(day.year, day.month, day.day) * kSecondsPerDay +
      (hour * kMinutesPerHour + minute) * kSecondsPerMinute + second;
  if (zone_.empty()) return local;
  // Tries the remembered offset first. The guess counts only inside the span, which keeps a day
  // away from any change, so the local time can be neither skipped nor shown twice there. The span
  // starts out empty, which sends the first call to the rules.
  const int64_t guess = local - steady_.offset;
  if (guess >= steady_.from && guess < steady_.to) return guess;
  const int64_t utc = rules_.utcOf(local);
  // The span between the changes around utc, less a day at each end.
  ZoneChange next;
  const int64_t last = rules_.lastChangeAt(utc);
  // Near the ends of the int64 range the bounds are clamped, so that the day's margin cannot
  // overflow; without a later change the span has no upper limit. Changes at 1000000 and 1100000
  // are too close together: from becomes 1086400 and to 1013600, an empty span, and the next call
  // searches the rules again.
  steady_.from =
      last < INT64_MIN + kSecondsPerDay ? INT64_MIN : last + kSecondsPerDay;
  steady_.to = !rules_.nextChange(utc, &next)         ? INT64_MAX
               : next.at > INT64_MIN + kSecondsPerDay ? next.at - kSecondsPerDay
                                                      : INT64_MIN;
  steady_.offset = rules_.offsetAt(utc);
  return utc;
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
  return putUtcTimeValue(utcSeconds(day, hour, minute, second), text);
}
