#include "export/ical/zone_definition.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "calendar/civil_time.h"
#include "export/digits.h"
#include "export/ical/calendar_time.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// The first onset of a zone that never changes, unless a calendar reaches
// further back.
constexpr int kEarliestOnsetYear = 1970;
constexpr int kLastWeek = 5;
const char* const kWeekdays[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

std::string offsetValue(int32_t offset) {
  const int32_t magnitude = offset < 0 ? -offset : offset;
  const int32_t parts[] = {magnitude / 3600 % 100, magnitude / 60 % 60,
                           magnitude % 60};
  char text[3 * kNumberTextSize + 1];
  char* end = text;
  *end++ = offset < 0 ? '-' : '+';
  for (int i = 0; i < (parts[2] != 0 ? 3 : 2); ++i) {
    end = putDigits(static_cast<uint64_t>(parts[i]), 2, end);
  }
  return std::string(text, end);
}

// An onset is written as the local time before it.
std::string onsetValue(int64_t localSeconds) {
  const CivilTime t = civilFromSeconds(localSeconds);
  return localTimeValue(CivilDay{t.year, t.month, t.day}, t.hour, t.minute,
                        t.second);
}

// A rule's day as an RRULE, or empty when RRULE cannot say it: a day of
// the year, or a change a day or more from its weekday (Saturday 23:00
// before the last Sunday, "M3.5.0/-1") whose days would leave the month.
// Such a change falls on another weekday, within the week's days moved by
// as many days: BYDAY limits BYMONTHDAY to that one day.
std::string yearlyRuleValue(const RuleDay& day) {
  if (day.form != RuleDay::Form::kMonthWeekday) return "";
  const int shift = static_cast<int>(
      (day.time >= 0 ? day.time : day.time - (kSecondsPerDay - 1)) /
      kSecondsPerDay);
  std::string value =
      "FREQ=YEARLY;BYMONTH=" + std::to_string(day.month) + ";BYDAY=";
  if (shift == 0) {
    return value +
           (day.week == kLastWeek ? std::string("-1")
                                  : std::to_string(day.week)) +
           kWeekdays[day.weekday];
  }
  // The month's length, the same in every year but for February.
  if (day.month == 2) return "";
  const int length = daysInMonth(2001, day.month);
  const int first =
      (day.week == kLastWeek ? length - 6 : 7 * (day.week - 1) + 1) + shift;
  if (first < 1 || first + 6 > length) return "";
  value += kWeekdays[((day.weekday + shift) % 7 + 7) % 7];
  value += ";BYMONTHDAY=";
  for (int d = first; d < first + 7; ++d) {
    if (d > first) value += ',';
    value += std::to_string(d);
  }
  return value;
}

void writeObservance(int64_t onsetLocal, int32_t from, const ZoneType& to,
                     const std::string& rule, ContentLine& line) {
  const char* kind = to.daylight ? "DAYLIGHT" : "STANDARD";
  line.rawLine("BEGIN", kind);
  line.rawLine("DTSTART", onsetValue(onsetLocal).c_str());
  if (!rule.empty()) line.rawLine("RRULE", rule.c_str());
  line.rawLine("TZOFFSETFROM", offsetValue(from).c_str());
  line.rawLine("TZOFFSETTO", offsetValue(to.offset).c_str());
  if (!to.name.empty()) line.textLine("TZNAME", to.name);
  line.rawLine("END", kind);
}

void writeChange(const ZoneChange& c, const std::string& rule,
                 ContentLine& line) {
  writeObservance(c.at + c.before, c.before, c.after, rule, line);
}

bool sameChange(const ZoneChange& a, const ZoneChange& b) {
  return a.at == b.at && a.before == b.before &&
         a.after.offset == b.after.offset &&
         a.after.daylight == b.after.daylight;
}

// The yearly rule's first year: from it on the listed changes are those of
// the rule, year by year. *covered is the number of listed changes before
// it.
int firstRuleYear(const ZoneRules& zone, size_t* covered) {
  const std::vector<ZoneChange>& changes = zone.changes();
  size_t end = changes.size();
  *covered = 0;
  if (changes.empty()) return kEarliestOnsetYear;
  int year = civilFromSeconds(changes.back().at).year;
  for (;; --year) {
    ZoneChange pair[2];
    zone.ruleChanges(year, &pair[0], &pair[1]);
    if (pair[1].at < pair[0].at) std::swap(pair[0], pair[1]);
    size_t start = end;
    while (start > 0 && civilFromSeconds(changes[start - 1].at).year == year) {
      --start;
    }
    if (end - start != 2 || !sameChange(changes[start], pair[0]) ||
        !sameChange(changes[start + 1], pair[1])) {
      break;
    }
    end = start;
  }
  *covered = end;
  return year + 1;
}

}  // namespace

void writeZoneDefinition(const std::string& name, const ZoneRules& zone,
                         int firstYear, ContentLine& line) {
  const std::vector<ZoneChange>& changes = zone.changes();
  const YearlyRule& rule = zone.rule();
  const std::string startRule =
      zone.hasRule() && rule.hasSummer ? yearlyRuleValue(rule.start) : "";
  const std::string endRule =
      zone.hasRule() && rule.hasSummer ? yearlyRuleValue(rule.end) : "";
  const bool yearly = !startRule.empty() && !endRule.empty();

  size_t listed = changes.size();
  ZoneChange ruleStart;
  ZoneChange ruleEnd;
  int64_t ruleFrom = INT64_MAX;
  if (yearly) {
    const int year = firstRuleYear(zone, &listed);
    zone.ruleChanges(year, &ruleStart, &ruleEnd);
    ruleFrom = std::min(ruleStart.at, ruleEnd.at);
  }

  // The changes the calendar reaches: those after its first day, and the
  // one in force then.
  const int64_t rangeStart = daysFromCivil(firstYear, 1, 1) * kSecondsPerDay;
  size_t first = 0;
  while (first + 1 < listed && changes[first + 1].at <= rangeStart) ++first;
  if (ruleFrom <= rangeStart) first = listed;
  const bool initial = (first == listed || changes[first].at > rangeStart) &&
                       ruleFrom > rangeStart;

  line.rawLine("BEGIN", "VTIMEZONE");
  line.textLine("TZID", name);
  if (initial) {
    ZoneType type = zone.initial();
    if (changes.empty() && zone.hasRule() && !rule.hasSummer) {
      type = rule.standard;
    }
    const int year = std::min(firstYear, kEarliestOnsetYear);
    writeObservance(daysFromCivil(year, 1, 1) * kSecondsPerDay, type.offset,
                    type, "", line);
  }
  for (size_t i = first; i < listed; ++i) writeChange(changes[i], "", line);
  if (yearly) {
    writeChange(ruleStart, startRule, line);
    writeChange(ruleEnd, endRule, line);
  }
  line.rawLine("END", "VTIMEZONE");
}
