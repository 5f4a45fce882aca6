// A time zone as the zone database's compiled files describe it (TZif,
// RFC 8536): the changes of offset it lists, each to a local time type,
// and the yearly rule of its footer (a POSIX TZ string) that holds after
// the last of them. Times are seconds since 1970-01-01 00:00:00 UTC without
// leap seconds; a local time is the same count read on the zone's clock.
#ifndef QUORVEX_CALENDAR_ZONE_RULES_H_
#define QUORVEX_CALENDAR_ZONE_RULES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A local time type: its offset from UTC, whether it is summer time, and
// its abbreviation ("CEST", "+1030").
struct ZoneType {
  int32_t offset = 0;  // seconds east of UTC
  bool daylight = false;
  std::string name;
};

// One change of the zone's clock, at a UTC time.
struct ZoneChange {
  int64_t at = 0;
  int32_t before = 0;  // the offset until at
  ZoneType after;      // the type from at on
};

// A day of a yearly rule: the weekday (0 = Sunday) of week 1 to 5 of a
// month (5: the last), or a day of the year.
struct RuleDay {
  enum class Form { kMonthWeekday, kJulianNoLeap, kDayOfYear } form;
  int month = 0;  // 1 to 12
  int week = 0;   // 1 to 5
  int weekday = 0;
  int dayNumber = 0;    // J1 to J365 without Feb 29, or 0 to 365
  int32_t time = 7200;  // the local time of the change, in the old offset
};

// The yearly rule of summer time: from start (in standard time) to end (in
// summer time).
struct YearlyRule {
  ZoneType standard;
  bool hasSummer = false;
  ZoneType summer;
  RuleDay start;
  RuleDay end;
};

class ZoneRules {
 public:
  // Reads a TZif file; false, with *error saying what is wrong, when the
  // bytes are no whole and consistent zone file. Leap seconds of a file
  // that counts them are taken out of its times.
  bool read(const uint8_t* bytes, size_t size, std::string* error);

  // The offset from UTC in force at a UTC time.
  int32_t offsetAt(int64_t utc) const;
  // The UTC time of a local time. A time that the clock skips (the hour
  // of a change to summer time) is read in the offset before the change,
  // which puts it as far after the change as it lies in the gap; a time
  // the clock shows twice is its first occurrence.
  int64_t utcOf(int64_t local) const;
  // The offset from UTC of a local time, read as above.
  int32_t offsetAtLocal(int64_t local) const {
    return static_cast<int32_t>(local - utcOf(local));
  }
  // The first change after a UTC time; false when the clock never changes
  // again.
  bool nextChange(int64_t after, ZoneChange* change) const;
  // The time of the last change at or before a UTC time; INT64_MIN when
  // there is none.
  int64_t lastChangeAt(int64_t utc) const;

  // The type in force before the first listed change.
  const ZoneType& initial() const { return initial_; }
  // The listed changes, in order.
  const std::vector<ZoneChange>& changes() const { return changes_; }
  // The rule after the last listed change, when the file has one.
  bool hasRule() const { return hasRule_; }
  const YearlyRule& rule() const { return rule_; }
  // The two changes of the rule in year, start and end of summer time.
  void ruleChanges(int year, ZoneChange* start, ZoneChange* end) const;

 private:
  ZoneType initial_;
  std::vector<ZoneChange> changes_;
  bool hasRule_ = false;
  YearlyRule rule_;
};

// The local date (days since 1970-01-01) of a rule's day in year.
int64_t ruleDayOf(const RuleDay& day, int year);

#endif  // QUORVEX_CALENDAR_ZONE_RULES_H_
