// Dates and times as iCalendar writes them (RFC 5545 §3.3.4, §3.3.5): a
// date "20010201", a floating local time "20010201T120000", a UTC time
// "20010201T110000Z".
#ifndef QUORVEX_EXPORT_ICAL_CALENDAR_TIME_H_
#define QUORVEX_EXPORT_ICAL_CALENDAR_TIME_H_

#include <cstdint>
#include <string>

#include "records/packed_date.h"

// A day that exists in the Gregorian calendar: month 1 to 12, day 1 to the
// month's length.
bool isRealDay(const CivilDay& day);
// The day after a real day.
CivilDay nextDay(const CivilDay& day);

// Room for any of the values below, written into a char array.
constexpr size_t kDateTimeRoom = 32;

// "YYYYMMDD".
std::string dateValue(const CivilDay& day);
// The same at text; where it ends.
char* putDateValue(const CivilDay& day, char* text);
// "YYYYMMDDTHHMMSS", a local time without zone.
std::string localTimeValue(const CivilDay& day, int hour, int minute,
                           int second);
char* putLocalTimeValue(const CivilDay& day, int hour, int minute, int second,
                        char* text);
// The UTC time of seconds since 1970: "YYYYMMDDTHHMMSSZ".
std::string utcTimeValue(int64_t unixSeconds);

// The clock that turns the handheld's wall-clock times into iCalendar
// times: floating local times, or UTC times through a zone of the system's
// zone database.
class WallClock {
 public:
  WallClock() = default;
  ~WallClock();
  WallClock(const WallClock&) = delete;
  WallClock& operator=(const WallClock&) = delete;

  // An empty name keeps times floating; otherwise the IANA zone name must
  // name a zone of the system's database. False, with *error saying why,
  // when it does not.
  bool select(const std::string& zone, std::string* error);
  bool floating() const { return zone_.empty(); }
  const std::string& zone() const { return zone_; }

  // The time of day hour:minute:second on a real day: floating, or in UTC
  // when a zone is selected.
  std::string dateTimeValue(const CivilDay& day, int hour, int minute,
                            int second) const;
  char* putDateTimeValue(const CivilDay& day, int hour, int minute, int second,
                         char* text) const;

 private:
  // The zone's offset from UTC on one local day, when it holds all day.
  struct DayOffset {
    int64_t day = INT64_MIN;  // days since 1970-01-01; none yet
    bool steady = false;      // no change of offset that day
    int64_t seconds = 0;      // local time minus UTC
  };
  // Days an offset is kept for: calendars come back to the same days
  // again and again (repeats, their ends, exceptions).
  static constexpr size_t kCachedDays = 4096;

  // The UTC seconds of a local time through the zone's rules.
  static int64_t zoneSeconds(const CivilDay& day, int hour, int minute,
                             int second);
  const DayOffset& offsetOn(const CivilDay& day) const;

  std::string zone_;
  mutable DayOffset days_[kCachedDays];
  bool hadTz_ = false;
  std::string savedTz_;
};

#endif  // QUORVEX_EXPORT_ICAL_CALENDAR_TIME_H_
