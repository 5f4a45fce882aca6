// Dates and times as iCalendar writes them (RFC 5545 §3.3.4, §3.3.5): a
// date "20010201", a floating local time "20010201T120000", a UTC time
// "20010201T110000Z".
#ifndef QUORVEX_EXPORT_ICAL_CALENDAR_TIME_H_
#define QUORVEX_EXPORT_ICAL_CALENDAR_TIME_H_

#include <cstdint>
#include <string>

#include "calendar/zone_rules.h"
#include "records/packed_date.h"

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
// A date for messages, its fields as stored, real or not: "2001-13-08".
std::string dayText(const CivilDay& day);

// The clock that turns the handheld's wall-clock times into iCalendar
// times: floating local times, or UTC times through a zone of the system's
// zone database.
class WallClock {
 public:
  // An empty name keeps times floating; otherwise the IANA zone name must
  // name a zone of the system's database. False, with *error saying why,
  // when it does not.
  bool select(const std::string& zone, std::string* error);
  bool floating() const { return zone_.empty(); }
  const std::string& zone() const { return zone_; }
  const ZoneRules& rules() const { return rules_; }

  // The time of day hour:minute:second on a real day: floating, or in UTC
  // when a zone is selected. A time the zone's clock skips lies as far
  // after the change as it lies in the gap; one it shows twice is the
  // first.
  std::string dateTimeValue(const CivilDay& day, int hour, int minute,
                            int second) const;
  char* putDateTimeValue(const CivilDay& day, int hour, int minute, int second,
                         char* text) const;
  // The same as seconds since 1970: UTC in a zone, the local time read as
  // UTC when floating.
  int64_t utcSeconds(const CivilDay& day, int hour, int minute,
                     int second) const;

 private:
  // UTC times whose offset is known to hold a day before and after: most
  // times of a calendar lie far from the zone's changes, and then the
  // offset of the last one found serves.
  struct SteadySpan {
    int64_t from = 0;
    int64_t to = 0;  // empty
    int32_t offset = 0;
  };

  std::string zone_;
  ZoneRules rules_;
  mutable SteadySpan steady_;
};

#endif  // QUORVEX_EXPORT_ICAL_CALENDAR_TIME_H_
