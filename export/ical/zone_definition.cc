#include "export/ical/zone_definition.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "export/digits.h"
#include "export/ical/calendar_time.h"

namespace {

constexpr int64_t kScanStart = 0;         // 1970-01-01 00:00:00 UTC
constexpr int64_t kScanEnd = 2145916800;  // 2038-01-01 00:00:00 UTC
constexpr int64_t kScanStep = 7 * 86400;  // zones change less often
constexpr int64_t kSecondsPerDay = 86400;

struct LocalState {
  int offset;  // seconds east of UTC
  bool summer;
  std::string name;
};

int64_t daysOf(const std::tm& t) {
  // Days from 1970-01-01 of a civil date (proleptic Gregorian).
  const int64_t y = t.tm_year + 1900 - (t.tm_mon < 2 ? 1 : 0);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t m = t.tm_mon + 1;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + t.tm_mday - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

int64_t secondsOf(const std::tm& t) {
  return daysOf(t) * kSecondsPerDay + t.tm_hour * 3600 + t.tm_min * 60 +
         t.tm_sec;
}

LocalState stateAt(int64_t when) {
  const std::time_t t = static_cast<std::time_t>(when);
  std::tm local = {};
  std::tm utc = {};
#ifdef _WIN32
  localtime_s(&local, &t);
  gmtime_s(&utc, &t);
#else
  localtime_r(&t, &local);
  gmtime_r(&t, &utc);
#endif
  char name[64] = {};
  std::strftime(name, sizeof name, "%Z", &local);
  return LocalState{static_cast<int>(secondsOf(local) - secondsOf(utc)),
                    local.tm_isdst > 0, name};
}

bool sameState(const LocalState& a, const LocalState& b) {
  return a.offset == b.offset && a.summer == b.summer && a.name == b.name;
}

// The local time of when in the offset before it: how an onset is written.
std::string localTimeIn(int64_t when, int offset) {
  const std::string utc = utcTimeValue(when + offset);
  return utc.substr(0, utc.size() - 1);  // without the Z
}

std::string offsetValue(int offset) {
  const int magnitude = offset < 0 ? -offset : offset;
  char text[2 * kNumberTextSize + 1];
  text[0] = offset < 0 ? '-' : '+';
  char* end =
      putDigits(static_cast<uint64_t>(magnitude / 3600 % 100), 2, text + 1);
  end = putDigits(static_cast<uint64_t>(magnitude / 60 % 60), 2, end);
  return std::string(text, end);
}

// One observance: every onset with the same offsets and name.
struct Observance {
  int from;
  LocalState to;
  std::vector<int64_t> onsets;
};

void addOnset(std::vector<Observance>& observances, int from,
              const LocalState& to, int64_t when) {
  for (Observance& o : observances) {
    if (o.from == from && sameState(o.to, to)) {
      o.onsets.push_back(when);
      return;
    }
  }
  observances.push_back(Observance{from, to, {when}});
}

void writeObservance(const Observance& o, ContentLine& line) {
  const char* kind = o.to.summer ? "DAYLIGHT" : "STANDARD";
  line.rawLine("BEGIN", kind);
  line.rawLine("DTSTART", localTimeIn(o.onsets[0], o.from).c_str());
  line.rawLine("TZOFFSETFROM", offsetValue(o.from).c_str());
  line.rawLine("TZOFFSETTO", offsetValue(o.to.offset).c_str());
  if (!o.to.name.empty()) line.textLine("TZNAME", o.to.name);
  if (o.onsets.size() > 1) {
    line.start("RDATE").colon();
    for (size_t i = 1; i < o.onsets.size(); ++i) {
      if (i > 1) line.raw(",");
      line.raw(localTimeIn(o.onsets[i], o.from));
    }
    line.end();
  }
  line.rawLine("END", kind);
}

}  // namespace

void writeZoneDefinition(const std::string& zone, ContentLine& line) {
  std::vector<Observance> observances;
  LocalState state = stateAt(kScanStart);
  // The state in force when the scan starts counts from its start.
  addOnset(observances, state.offset, state, kScanStart);
  for (int64_t at = kScanStart; at < kScanEnd; at += kScanStep) {
    const int64_t next = at + kScanStep;
    if (sameState(stateAt(next), state)) continue;
    // The change lies in (at, next]: find its first second.
    int64_t low = at;
    int64_t high = next;
    while (high - low > 1) {
      const int64_t middle = low + (high - low) / 2;
      if (sameState(stateAt(middle), state)) {
        low = middle;
      } else {
        high = middle;
      }
    }
    const LocalState after = stateAt(high);
    addOnset(observances, state.offset, after, high);
    state = after;
  }
  line.rawLine("BEGIN", "VTIMEZONE");
  line.textLine("TZID", zone);
  for (const Observance& o : observances) writeObservance(o, line);
  line.rawLine("END", "VTIMEZONE");
}
