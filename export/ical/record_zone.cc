#include "export/ical/record_zone.h"

#include <cstdio>
#include <cstring>

#include "calendar/civil_time.h"
#include "calendar/zone_database.h"
#include "export/digits.h"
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
  std::string text(1, minutes < 0 ? '-' : '+');
  char digits[kNumberTextSize];
  text.append(digits, putDigits(static_cast<uint64_t>(magnitude /
                                                      kMinutesPerHour % 100),
                                2, digits));
  text += separator;
  text.append(
      digits,
      putDigits(static_cast<uint64_t>(magnitude % kMinutesPerHour), 2, digits));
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

// Minutes local time is ahead of UTC at noon of a day in a zone of the
// database.
int offsetAtNoon(const ZoneRules& zone, const CivilDay& day) {
  const int64_t local = dayNumber(day) * 86400 + kNoon * 3600;
  return zone.offsetAtLocal(local) / 60;
}

CivilDay dayAfter(const CivilDay& d, int days) {
  return dayOfNumber(dayNumber(d) + days);
}

// Whether the selected zone's offsets follow the rules in year: standard
// time around the year, or the changes within a day of the rules' days.
bool followsRulesIn(const ZoneRules& zone, const RecordZoneRules& r, int year) {
  const int standard = r.offsetMinutes;
  if (!r.daylight) {
    return offsetAtNoon(zone, CivilDay{year, 1, 15}) == standard &&
           offsetAtNoon(zone, CivilDay{year, 7, 15}) == standard;
  }
  const int summer = standard + r.daylightMinutes;
  const CivilDay start = ruleDay(year, r.start);
  const CivilDay end = ruleDay(year, r.end);
  return offsetAtNoon(zone, dayAfter(start, -1)) == standard &&
         offsetAtNoon(zone, dayAfter(start, 1)) == summer &&
         offsetAtNoon(zone, dayAfter(end, -1)) == summer &&
         offsetAtNoon(zone, dayAfter(end, 1)) == standard;
}

bool databaseZoneFollows(const ZoneRules& zone, const RecordZoneRules& rules) {
  for (int year = kLastYear; year >= kFirstYear; --year) {
    if (followsRulesIn(zone, rules, year)) return true;
  }
  return false;
}

// The zone of the database named after the city, or empty.
std::string databaseZoneOf(const std::string& city,
                           const RecordZoneRules& rules, ZoneRules* zone) {
  if (city.empty()) return "";
  std::string file = city;
  for (char& c : file) {
    if (c == ' ') c = '_';
    if (c == '/' || c == '.') return "";
  }
  for (const char* region : kRegions) {
    const std::string name = std::string(region) + "/" + file;
    std::string ignored;
    if (loadZone(name, zone, &ignored) && databaseZoneFollows(*zone, rules)) {
      return name;
    }
  }
  return "";
}

bool sameRules(const RecordZoneRules& a, const RecordZoneRules& b) {
  auto same = [](const DaylightRule& x, const DaylightRule& y) {
    return x.hour == y.hour && x.weekday == y.weekday && x.week == y.week &&
           x.month == y.month;
  };
  return a.offsetMinutes == b.offsetMinutes && a.daylight == b.daylight &&
         (!a.daylight || (same(a.start, b.start) && same(a.end, b.end) &&
                          a.daylightMinutes == b.daylightMinutes));
}

}  // namespace

RecordZoneRules zoneRulesOf(const RecordZone& zone) {
  RecordZoneRules r{zone.offsetMinutes, zone.observesDaylight(), zone.start,
                    zone.end, zone.daylightMinutes};
  if (!r.daylight) r.daylightMinutes = 0;
  return r;
}

CivilDay ruleDay(int year, const DaylightRule& rule) {
  const int64_t first = daysFromCivil(year, rule.month, 1);
  const int64_t firstMatch =
      first + (rule.weekday - weekdayOf(first) + kDaysPerWeek) % kDaysPerWeek;
  const bool realMonth = rule.month >= 1 && rule.month <= 12;
  if (rule.week < kLastWeek) {
    const int64_t day = firstMatch + int64_t{kDaysPerWeek} * rule.week;
    // The first four weeks end by the 28th, inside every month.
    if (realMonth) {
      return CivilDay{year, rule.month, static_cast<int>(day - first) + 1};
    }
    return dayOfNumber(day);
  }
  const int lastDay = daysInMonth(year, rule.month);
  const int64_t last = first + lastDay - 1;
  const int back =
      (weekdayOf(last) - rule.weekday + kDaysPerWeek) % kDaysPerWeek;
  if (realMonth && back >= 0) return CivilDay{year, rule.month, lastDay - back};
  return dayOfNumber(last - back);
}

int localOffsetAt(const RecordZoneRules& r, const CivilDay& day,
                  int minuteOfDay) {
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

void writeRulesZone(const std::string& tzid, const RecordZoneRules& r,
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

int64_t zoneUtcSeconds(const EventZone& zone, const CivilDay& day, int hour,
                       int minute, int second) {
  const int minuteOfDay = hour * kMinutesPerHour + minute;
  const int64_t local = dayNumber(day) * 86400 + minuteOfDay * 60 + second;
  return local - int64_t{60} * localOffsetAt(zone.rules, day, minuteOfDay);
}

const EventZone* RecordZones::find(const RecordZone& zone, int year) {
  const RecordZoneRules rules = zoneRulesOf(zone);
  // The block without its country and flags: what decides the times. The
  // name comes first, then each number in the bytes of an int, so that
  // keys of names of one length are as long as each other.
  decodeInto(job_, zone.name, &key_);
  const size_t nameLength = key_.size();
  for (int n :
       {rules.offsetMinutes, int{rules.daylight}, rules.daylightMinutes,
        int{rules.start.hour}, int{rules.start.weekday}, int{rules.start.week},
        int{rules.start.month}, int{rules.end.hour}, int{rules.end.weekday},
        int{rules.end.week}, int{rules.end.month}}) {
    char bytes[sizeof n];
    std::memcpy(bytes, &n, sizeof n);
    key_.append(bytes, sizeof n);
  }
  for (EventZone& z : zones_) {
    if (z.key != key_) continue;
    if (year < z.firstYear) z.firstYear = year;
    return &z;
  }
  if (zones_.size() >= kMostZones) return nullptr;
  const std::string name = key_.substr(0, nameLength);
  EventZone made{"", rules, true, ZoneRules(), key_, year};
  made.tzid = databaseZoneOf(name, rules, &made.database);
  if (made.tzid.empty()) {
    made.fromDatabase = false;
    made.database = ZoneRules();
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
  zones_.push_back(std::move(made));
  return &zones_.back();
}

bool RecordZones::writeDefinitions(ContentLine& line) const {
  for (size_t i = 0; i < zones_.size(); ++i) {
    const EventZone& z = zones_[i];
    // A zone reached from several blocks is written once, from the first
    // year of all its events.
    bool written = false;
    int firstYear = z.firstYear;
    for (size_t j = 0; j < zones_.size(); ++j) {
      if (zones_[j].tzid != z.tzid) continue;
      written = written || j < i;
      firstYear =
          zones_[j].firstYear < firstYear ? zones_[j].firstYear : firstYear;
    }
    if (written) continue;
    if (z.fromDatabase) {
      writeZoneDefinition(z.tzid, z.database, firstYear, line);
    } else {
      writeRulesZone(z.tzid, z.rules, line);
    }
  }
  return !zones_.empty();
}
