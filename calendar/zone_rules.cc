#include "calendar/zone_rules.h"

#include <algorithm>

#include "calendar/civil_time.h"
#include "calendar/yearly_rule_text.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr size_t kHeaderSize = 44;
constexpr size_t kCountsAt = 20;
constexpr size_t kTypeSize = 6;
// RFC 8536 keeps offsets within (-25, 26) hours.
constexpr int32_t kLowestOffset = -89999;
constexpr int32_t kHighestOffset = 93599;
// Beyond every offset: local and UTC times lie closer than this.
constexpr int64_t kFarthestOffset = 26 * 3600;
// Times beyond some 35,000 years from 1970, of no calendar.
constexpr int64_t kFarthestTime = int64_t{1} << 40;
// Changes a local time may have to be tried against: two in one day at
// most in every zone, so this is generous.
constexpr int kMostChangesNearOneTime = 8;

uint32_t be32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) |
         (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

int64_t be64(const uint8_t* p) {
  return static_cast<int64_t>((uint64_t{be32(p)} << 32) | be32(p + 4));
}

// The six counts of a header, in the file's order.
struct Counts {
  uint64_t utIndicators, standardIndicators, leaps, times, types, chars;
};

bool readHeader(const uint8_t* bytes, size_t size, size_t at, Counts* c,
                char* version) {
  if (size < kHeaderSize || at > size - kHeaderSize) return false;
  const uint8_t* h = bytes + at;
  if (h[0] != 'T' || h[1] != 'Z' || h[2] != 'i' || h[3] != 'f') return false;
  *version = static_cast<char>(h[4]);
  const uint8_t* n = h + kCountsAt;
  *c = Counts{be32(n),      be32(n + 4),  be32(n + 8),
              be32(n + 12), be32(n + 16), be32(n + 20)};
  return true;
}

// The size of a data block whose times take timeSize bytes.
uint64_t blockSize(const Counts& c, uint64_t timeSize) {
  return c.times * timeSize + c.times + c.types * kTypeSize + c.chars +
         c.leaps * (timeSize + 4) + c.standardIndicators + c.utIndicators;
}

struct Leap {
  int64_t at;  // in the file's count, leap seconds included
  int64_t correction;
};

// The leap seconds counted up to a time of a file that counts them.
int64_t leapCorrection(const std::vector<Leap>& leaps, int64_t at) {
  int64_t correction = 0;
  for (const Leap& leap : leaps) {
    if (leap.at > at) break;
    correction = leap.correction;
  }
  return correction;
}

// Reads one data block at bytes (its size checked by the caller) into the
// rules' types and changes.
bool readBlock(const uint8_t* bytes, const Counts& c, uint64_t timeSize,
               ZoneType* initial, std::vector<ZoneChange>* changes,
               std::string* error) {
  if (c.types == 0 || c.chars == 0) {
    *error = "it has no local time type";
    return false;
  }
  if ((c.utIndicators != 0 && c.utIndicators != c.types) ||
      (c.standardIndicators != 0 && c.standardIndicators != c.types)) {
    *error = "its indicators do not match its types";
    return false;
  }
  const uint8_t* times = bytes;
  const uint8_t* indices = times + c.times * timeSize;
  const uint8_t* typeBytes = indices + c.times;
  const uint8_t* chars = typeBytes + c.types * kTypeSize;
  const uint8_t* leapBytes = chars + c.chars;

  std::vector<ZoneType> types;
  for (uint64_t i = 0; i < c.types; ++i) {
    const uint8_t* t = typeBytes + i * kTypeSize;
    ZoneType type;
    type.offset = static_cast<int32_t>(be32(t));
    type.daylight = t[4] != 0;
    if (type.offset < kLowestOffset || type.offset > kHighestOffset ||
        t[4] > 1 || t[5] >= c.chars) {
      *error = "local time type " + std::to_string(i) + " is damaged";
      return false;
    }
    for (uint64_t k = t[5]; k < c.chars && chars[k] != '\0'; ++k) {
      type.name.push_back(static_cast<char>(chars[k]));
    }
    types.push_back(type);
  }

  std::vector<Leap> leaps;
  for (uint64_t i = 0; i < c.leaps; ++i) {
    const uint8_t* l = leapBytes + i * (timeSize + 4);
    const int64_t at = timeSize == 8 ? be64(l) : static_cast<int32_t>(be32(l));
    const int64_t correction = static_cast<int32_t>(be32(l + timeSize));
    if (!leaps.empty() && at <= leaps.back().at) {
      *error = "its leap seconds are out of order";
      return false;
    }
    leaps.push_back(Leap{at, correction});
  }

  *initial = types[0];
  changes->clear();
  int64_t previous = 0;
  bool anyChange = false;
  for (uint64_t i = 0; i < c.times; ++i) {
    const uint8_t* t = times + i * timeSize;
    const int64_t at = timeSize == 8 ? be64(t) : static_cast<int32_t>(be32(t));
    if (indices[i] >= c.types) {
      *error = "change " + std::to_string(i) + " is to no local time type";
      return false;
    }
    if (at < -kFarthestTime && !anyChange) {
      // The start of time (files mark it at -2^59): the type from the
      // beginning.
      *initial = types[indices[i]];
      continue;
    }
    if (at < -kFarthestTime || at > kFarthestTime) {
      *error = "change " + std::to_string(i) + " lies too far off";
      return false;
    }
    ZoneChange change;
    change.at = at - leapCorrection(leaps, at);
    change.before =
        changes->empty() ? initial->offset : changes->back().after.offset;
    change.after = types[indices[i]];
    if (anyChange && change.at <= previous) {
      *error = "its changes are out of order";
      return false;
    }
    previous = change.at;
    anyChange = true;
    // Files may mark a time with a change to the type in force (the end
    // of 32-bit times, of a leap second table): nothing changes there.
    const ZoneType& current =
        changes->empty() ? *initial : changes->back().after;
    if (change.after.offset == current.offset &&
        change.after.daylight == current.daylight &&
        change.after.name == current.name) {
      continue;
    }
    changes->push_back(change);
  }
  return true;
}

int64_t secondsOfDay(int64_t day) { return day * kSecondsPerDay; }

}  // namespace

int64_t ruleDayOf(const RuleDay& day, int year) {
  const int64_t first = daysFromCivil(year, 1, 1);
  switch (day.form) {
    case RuleDay::Form::kJulianNoLeap: {
      // Day 60 is March 1 in every year.
      const bool leap = daysInMonth(year, 2) == 29;
      return first + day.dayNumber - 1 + (leap && day.dayNumber >= 60 ? 1 : 0);
    }
    case RuleDay::Form::kDayOfYear:
      return first + day.dayNumber;
    case RuleDay::Form::kMonthWeekday:
      break;
  }
  const int64_t monthStart = daysFromCivil(year, day.month, 1);
  const int firstWeekday = weekdayOfDays(monthStart);
  int64_t date =
      monthStart + (day.weekday - firstWeekday + 7) % 7 + 7 * (day.week - 1);
  const int64_t monthEnd = monthStart + daysInMonth(year, day.month);
  while (date >= monthEnd) date -= 7;  // week 5: the last
  return date;
}

bool ZoneRules::read(const uint8_t* bytes, size_t size, std::string* error) {
  Counts c;
  char version = 0;
  if (!readHeader(bytes, size, 0, &c, &version)) {
    *error = "it is no zone file";
    return false;
  }
  // Each count is below 2^32, so no size sum overflows.
  uint64_t end = kHeaderSize + blockSize(c, 4);
  if (end > size) {
    *error = "it is cut short";
    return false;
  }
  if (version == '\0') {
    return readBlock(bytes + kHeaderSize, c, 4, &initial_, &changes_, error);
  }
  // Version 2 and later: a second header and block with 64-bit times, then
  // the footer between two newlines.
  if (!readHeader(bytes, size, static_cast<size_t>(end), &c, &version)) {
    *error = "its second header is missing";
    return false;
  }
  const uint64_t blockAt = end + kHeaderSize;
  end = blockAt + blockSize(c, 8);
  if (end > size) {
    *error = "it is cut short";
    return false;
  }
  if (!readBlock(bytes + blockAt, c, 8, &initial_, &changes_, error)) {
    return false;
  }
  if (end >= size || bytes[end] != '\n') {
    *error = "its footer is missing";
    return false;
  }
  std::string footer;
  size_t at = static_cast<size_t>(end) + 1;
  while (at < size && bytes[at] != '\n') footer.push_back(bytes[at++]);
  if (at == size) {
    *error = "its footer is cut short";
    return false;
  }
  hasRule_ = false;
  if (!footer.empty()) {
    if (!parseYearlyRule(footer, &rule_)) {
      *error = "its rule '" + footer + "' cannot be read";
      return false;
    }
    hasRule_ = true;
  }
  return true;
}

void ZoneRules::ruleChanges(int year, ZoneChange* start,
                            ZoneChange* end) const {
  start->at = secondsOfDay(ruleDayOf(rule_.start, year)) + rule_.start.time -
              rule_.standard.offset;
  start->before = rule_.standard.offset;
  start->after = rule_.summer;
  end->at = secondsOfDay(ruleDayOf(rule_.end, year)) + rule_.end.time -
            rule_.summer.offset;
  end->before = rule_.summer.offset;
  end->after = rule_.standard;
}

bool ZoneRules::nextChange(int64_t after, ZoneChange* change) const {
  const auto listed =
      std::upper_bound(changes_.begin(), changes_.end(), after,
                       [](int64_t t, const ZoneChange& c) { return t < c.at; });
  if (listed != changes_.end()) {
    *change = *listed;
    return true;
  }
  if (!hasRule_ || !rule_.hasSummer) return false;
  const int64_t from =
      changes_.empty() ? after : std::max(after, changes_.back().at);
  const int year = civilFromSeconds(from).year;
  bool found = false;
  for (int y = year - 1; y <= year + 1; ++y) {
    ZoneChange pair[2];
    ruleChanges(y, &pair[0], &pair[1]);
    for (const ZoneChange& c : pair) {
      if (c.at > from && (!found || c.at < change->at)) {
        *change = c;
        found = true;
      }
    }
  }
  return found;
}

int64_t ZoneRules::lastChangeAt(int64_t utc) const {
  int64_t latest = INT64_MIN;
  if (!changes_.empty() && utc >= changes_.front().at) {
    const auto next = std::upper_bound(
        changes_.begin(), changes_.end(), utc,
        [](int64_t t, const ZoneChange& c) { return t < c.at; });
    latest = (next - 1)->at;
  }
  if (!hasRule_ || !rule_.hasSummer ||
      (!changes_.empty() && utc < changes_.back().at)) {
    return latest;
  }
  const int year = civilFromSeconds(utc).year;
  for (int y = year - 1; y <= year + 1; ++y) {
    ZoneChange pair[2];
    ruleChanges(y, &pair[0], &pair[1]);
    for (const ZoneChange& c : pair) {
      if (c.at <= utc && c.at > latest) latest = c.at;
    }
  }
  return latest;
}

int32_t ZoneRules::offsetAt(int64_t utc) const {
  if (!changes_.empty() && utc < changes_.back().at) {
    if (utc < changes_.front().at) return initial_.offset;
    const auto next = std::upper_bound(
        changes_.begin(), changes_.end(), utc,
        [](int64_t t, const ZoneChange& c) { return t < c.at; });
    return (next - 1)->after.offset;
  }
  if (!hasRule_) {
    return changes_.empty() ? initial_.offset : changes_.back().after.offset;
  }
  if (!rule_.hasSummer) return rule_.standard.offset;
  // The latest change of the rule at or before utc, in the years around.
  const int year = civilFromSeconds(utc).year;
  int64_t latest = INT64_MIN;
  int32_t offset = rule_.standard.offset;
  for (int y = year - 1; y <= year + 1; ++y) {
    ZoneChange pair[2];
    ruleChanges(y, &pair[0], &pair[1]);
    for (const ZoneChange& c : pair) {
      if (c.at <= utc && c.at > latest) {
        latest = c.at;
        offset = c.after.offset;
      }
    }
  }
  if (!changes_.empty() && changes_.back().at > latest) {
    return changes_.back().after.offset;
  }
  return offset;
}

int64_t ZoneRules::utcOf(int64_t local) const {
  // From a UTC time surely before local's, change by change: local falls
  // before a change when it lies before the later of the change's two
  // local times, and then is read in the offset before it.
  int64_t from = local - kFarthestOffset;
  int32_t offset = offsetAt(from);
  for (int i = 0; i < kMostChangesNearOneTime; ++i) {
    ZoneChange change;
    if (!nextChange(from, &change) || change.at > local + kFarthestOffset) {
      break;
    }
    if (local < change.at + std::max(change.before, change.after.offset)) {
      return local - change.before;
    }
    offset = change.after.offset;
    from = change.at;
  }
  return local - offset;
}
