#include "export/ical/record_zone.h"

#include <cstdio>

#include "calendar/civil_time.h"
#include "export/ical/calendar_time.h"
#include "export/ical/zone_definition.h"
#include "export/palm_text.h"

namespace {

constexpr int kMinutesPerHour = 60;
constexpr int kMinutesPerDay = 1440;
constexpr int kDaysPerWeek = 7;
constexpr int kLastWeek = 4;
constexpr int kNoon = 12;
// 1970-01-01 was a Thursday.
constexpr int64_t kWeekdayOfDayZero = 4;
// The years in which a zone of the database is compared with the rules.
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2037;

// The folders of the zone database that hold zones named after cities.
const char* const kRegions[] = {
    "America", "Europe",   "Asia",   "Africa",     "Australia",
    "Pacific", "Atlantic", "Indian", "Antarctica",
};

int64_t dayNumber(const CivilDay& d) {
  return daysFromCivil(d.year, d.month, d.day);
}

CivilDay dayOfNumber(int64_t n) {
  const CivilTime t = civilFromSeconds(n * 86400);
  return CivilDay{t.year, t.month, t.day};
}

int weekdayOf(int64_t number) {
  const int64_t w = (number + kWeekdayOfDayZero) % kDaysPerWeek;
  return static_cast<int>(w < 0 ? w + kDaysPerWeek : w);
}

// "+0130", or with a separator "+01:30".
std::string offsetText(int minutes, const char* separator = "") {
  const int magnitude = minutes < 0 ? -minutes : minutes;
  char text[16];
  std::snprintf(text, sizeof text, "%c%02d%s%02d", minutes < 0 ? '-' : '+',
                magnitude / kMinutesPerHour % 100, separator,
                magnitude % kMinutesPerHour);
  return text;
}

// The yearly rule of an onset: "FREQ=YEARLY;BYMONTH=4;BYDAY=1SU".
std::string yearlyRule(const DaylightRule& r) {
  static const char* const kDays[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
  const int ordinal = r.week >= kLastWeek ? -1 : r.week + 1;
  return "FREQ=YEARLY;BYMONTH=" + std::to_string(r.month) +
         ";BYDAY=" + std::to_string(ordinal) + kDays[r.weekday];
}

void writeObservance(const char* kind, const DaylightRule& onset, int from,
                     int to, ContentLine& line) {
  line.rawLine("BEGIN", kind);
  line.rawLine("DTSTART",
               localTimeValue(ruleDay(kFirstYear, onset), onset.hour, 0, 0));
  line.rawLine("RRULE", yearlyRule(onset));
  line.rawLine("TZOFFSETFROM", offsetText(from));
  line.rawLine("TZOFFSETTO", offsetText(to));
  line.rawLine("END", kind);
}

// Minutes local time is ahead of UTC at noon of a day, through the zone
// the clock selected.
int clockOffsetAtNoon(const WallClock& clock, const CivilDay& day) {
  const std::string utc = clock.dateTimeValue(day, kNoon, 0, 0);
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  if (std::sscanf(utc.c_str(), "%4d%2d%2dT%2d%2d", &y, &mo, &d, &h, &mi) != 5) {
    return 0;
  }
  const int64_t utcMinutes =
      daysFromCivil(y, mo, d) * kMinutesPerDay + h * kMinutesPerHour + mi;
  const int64_t localMinutes =
      dayNumber(day) * kMinutesPerDay + kNoon * kMinutesPerHour;
  return static_cast<int>(localMinutes - utcMinutes);
}

CivilDay dayAfter(const CivilDay& d, int days) {
  return dayOfNumber(dayNumber(d) + days);
}

// Whether the selected zone's offsets follow the rules in year: standard
// time around the year, or the changes within a day of the rules' days.
bool followsRulesIn(const WallClock& clock, const ZoneRules& r, int year) {
  const int standard = r.offsetMinutes;
  if (!r.daylight) {
    return clockOffsetAtNoon(clock, CivilDay{year, 1, 15}) == standard &&
           clockOffsetAtNoon(clock, CivilDay{year, 7, 15}) == standard;
  }
  const int summer = standard + r.daylightMinutes;
  const CivilDay start = ruleDay(year, r.start);
  const CivilDay end = ruleDay(year, r.end);
  return clockOffsetAtNoon(clock, dayAfter(start, -1)) == standard &&
         clockOffsetAtNoon(clock, dayAfter(start, 1)) == summer &&
         clockOffsetAtNoon(clock, dayAfter(end, -1)) == summer &&
         clockOffsetAtNoon(clock, dayAfter(end, 1)) == standard;
}

bool databaseZoneFollows(const std::string& name, const ZoneRules& rules) {
  WallClock clock;
  std::string ignored;
  if (!clock.select(name, &ignored)) return false;
  for (int year = kLastYear; year >= kFirstYear; --year) {
    if (followsRulesIn(clock, rules, year)) return true;
  }
  return false;
}

// The zone of the database named after the city, or empty.
std::string databaseZoneOf(const std::string& city, const ZoneRules& rules) {
  if (city.empty()) return "";
  std::string file = city;
  for (char& c : file) {
    if (c == ' ') c = '_';
    if (c == '/' || c == '.') return "";
  }
  for (const char* region : kRegions) {
    const std::string name = std::string(region) + "/" + file;
    if (databaseZoneFollows(name, rules)) return name;
  }
  return "";
}

bool sameRules(const ZoneRules& a, const ZoneRules& b) {
  auto same = [](const DaylightRule& x, const DaylightRule& y) {
    return x.hour == y.hour && x.weekday == y.weekday && x.week == y.week &&
           x.month == y.month;
  };
  return a.offsetMinutes == b.offsetMinutes && a.daylight == b.daylight &&
         (!a.daylight || (same(a.start, b.start) && same(a.end, b.end) &&
                          a.daylightMinutes == b.daylightMinutes));
}

}  // namespace

ZoneRules zoneRulesOf(const RecordZone& zone) {
  ZoneRules r{zone.offsetMinutes, zone.observesDaylight(), zone.start, zone.end,
              zone.daylightMinutes};
  if (!r.daylight) r.daylightMinutes = 0;
  return r;
}

CivilDay ruleDay(int year, const DaylightRule& rule) {
  const int64_t first = daysFromCivil(year, rule.month, 1);
  const int64_t firstMatch =
      first + (rule.weekday - weekdayOf(first) + kDaysPerWeek) % kDaysPerWeek;
  if (rule.week < kLastWeek) {
    return dayOfNumber(firstMatch + int64_t{kDaysPerWeek} * rule.week);
  }
  const int64_t last =
      daysFromCivil(year, rule.month, daysInMonth(year, rule.month));
  return dayOfNumber(last - (weekdayOf(last) - rule.weekday + kDaysPerWeek) %
                                kDaysPerWeek);
}

int localOffsetAt(const ZoneRules& r, const CivilDay& day, int minuteOfDay) {
  if (!r.daylight) return r.offsetMinutes;
  const int64_t at = dayNumber(day) * kMinutesPerDay + minuteOfDay;
  const int64_t start = dayNumber(ruleDay(day.year, r.start)) * kMinutesPerDay +
                        r.start.hour * kMinutesPerHour;
  const int64_t end = dayNumber(ruleDay(day.year, r.end)) * kMinutesPerDay +
                      r.end.hour * kMinutesPerHour;
  // North of the equator summer lies inside the year, south around its end.
  const bool summer =
      start < end ? (at >= start && at < end) : (at >= start || at < end);
  return r.offsetMinutes + (summer ? r.daylightMinutes : 0);
}

void writeRulesZone(const std::string& tzid, const ZoneRules& r,
                    ContentLine& line) {
  line.fixedLine("BEGIN:VTIMEZONE");
  line.textLine("TZID", tzid);
  if (r.daylight) {
    const int summer = r.offsetMinutes + r.daylightMinutes;
    writeObservance("STANDARD", r.end, summer, r.offsetMinutes, line);
    writeObservance("DAYLIGHT", r.start, r.offsetMinutes, summer, line);
  } else {
    line.fixedLine("BEGIN:STANDARD");
    line.rawLine("DTSTART", "19700101T000000");
    line.rawLine("TZOFFSETFROM", offsetText(r.offsetMinutes));
    line.rawLine("TZOFFSETTO", offsetText(r.offsetMinutes));
    line.fixedLine("END:STANDARD");
  }
  line.fixedLine("END:VTIMEZONE");
}

std::string zoneUtcValue(const EventZone& zone, const CivilDay& day, int hour,
                         int minute, int second) {
  const int minuteOfDay = hour * kMinutesPerHour + minute;
  const int64_t local = dayNumber(day) * 86400 + minuteOfDay * 60 + second;
  return utcTimeValue(local - int64_t{60} *
                                  localOffsetAt(zone.rules, day, minuteOfDay));
}

const EventZone* RecordZones::find(const RecordZone& zone) {
  const ZoneRules rules = zoneRulesOf(zone);
  const std::string name = utf8Of(job_, zone.name);
  // The block without its country and flags: what decides the times.
  std::string key = name;
  for (int n :
       {rules.offsetMinutes, int{rules.daylight}, rules.daylightMinutes,
        int{rules.start.hour}, int{rules.start.weekday}, int{rules.start.week},
        int{rules.start.month}, int{rules.end.hour}, int{rules.end.weekday},
        int{rules.end.week}, int{rules.end.month}}) {
    key += '\0' + std::to_string(n);
  }
  for (const EventZone& z : zones_) {
    if (z.key == key) return &z;
  }
  if (zones_.size() >= kMostZones) return nullptr;
  EventZone made{databaseZoneOf(name, rules), rules, true, key};
  if (made.tzid.empty()) {
    made.fromDatabase = false;
    const std::string base =
        name.empty() ? "UTC" + offsetText(rules.offsetMinutes, ":") : name;
    made.tzid = base;
    // Two zones of one name with other rules get names of their own.
    for (int n = 2;; ++n) {
      bool taken = false;
      for (const EventZone& z : zones_) {
        taken = taken || (z.tzid == made.tzid && !sameRules(z.rules, rules));
      }
      if (!taken) break;
      made.tzid = base + " (" + std::to_string(n) + ")";
    }
  }
  for (const EventZone& z : zones_) {
    // The same zone reached from another block: written once.
    if (z.tzid == made.tzid) {
      zones_.push_back(made);
      zones_.back().tzid = z.tzid;
      return &zones_.back();
    }
  }
  zones_.push_back(made);
  return &zones_.back();
}

void RecordZones::writeDefinitions(ContentLine& line) const {
  for (size_t i = 0; i < zones_.size(); ++i) {
    const EventZone& z = zones_[i];
    bool written = false;
    for (size_t j = 0; j < i; ++j)
      written = written || zones_[j].tzid == z.tzid;
    if (written) continue;
    if (z.fromDatabase) {
      WallClock clock;
      std::string ignored;
      if (clock.select(z.tzid, &ignored)) writeZoneDefinition(z.tzid, line);
    } else {
      writeRulesZone(z.tzid, z.rules, line);
    }
  }
}
