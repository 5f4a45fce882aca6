/*
 * Turns a repeat block into an RRULE value. It first turns away what cannot be a rule, leaving
 * *value untouched, then puts together frequency, interval and UNTIL, and last adds the weekday
 * part that weekly and monthly-by-day repeats need. A frequency of 0 still gives a rule, reported
 * as changed.
 */
#include "export/ical/repeat_rule.h"

namespace {

constexpr int kDaysPerWeek = 7;
// "Repeat on" of a monthly repeat by day: week * 7 + weekday, week 4 the
// last week of the month.
constexpr int kLastWeek = 4;
// 35, so a valid repeatOn runs from 0, the first Sunday, to 34, the last Saturday.
constexpr int kMonthlyByDayLimit = (kLastWeek + 1) * kDaysPerWeek;
constexpr uint8_t kWeekdayBits = 0x7F;

const char* const kWeekdays[kDaysPerWeek] = {"SU", "MO", "TU", "WE",
                                             "TH", "FR", "SA"};

void appendWeekdays(uint8_t bits, std::string* value) {
  value->append(";BYDAY=");
  bool first = true;
  for (int d = 0; d < kDaysPerWeek; ++d) {
    if ((bits & (1u << d)) == 0) continue;
    if (!first) value->push_back(',');
    value->append(kWeekdays[d]);
    first = false;
  }
}

}  // namespace

RuleOutcome repeatRuleValue(const RepeatRule& rule, const std::string& until,
                            std::string* value, std::string* problem) {
  // Indexed by rule.type, so the checks for no repeat and for unknown types must come before the
  // lookup. Both monthly kinds share one frequency; by-day repeats differ by their BYDAY.
  static const char* const kFrequencies[] = {nullptr,   "DAILY",   "WEEKLY",
                                             "MONTHLY", "MONTHLY", "YEARLY"};
  const RepeatType type = static_cast<RepeatType>(rule.type);
  if (type == RepeatType::kNone) return RuleOutcome::kNoRule;
  if (rule.type > static_cast<uint8_t>(RepeatType::kYearly)) {
    *problem = "repeat type " + std::to_string(rule.type) +
               " is unknown; exported once, without its repeat";
    return RuleOutcome::kRefused;
  }
  if (type == RepeatType::kMonthlyByDay &&
      rule.repeatOn >= kMonthlyByDayLimit) {
    *problem = "monthly repeat on day " + std::to_string(rule.repeatOn) +
               " is no week and weekday; exported once, without its repeat";
    return RuleOutcome::kRefused;
  }

  // With no weekday bit set, appendWeekdays would leave BYDAY without a value.
  if (type == RepeatType::kWeekly && (rule.repeatOn & kWeekdayBits) == 0) {
    *problem = "weekly repeat on no weekday; exported once, without its repeat";
    return RuleOutcome::kRefused;
  }

  RuleOutcome outcome = RuleOutcome::kRule;
  int interval = rule.frequency;
  if (interval == 0) {
    interval = 1;
    *problem = "repeat frequency 0 read as 1";
    outcome = RuleOutcome::kChanged;
  }
  value->assign("FREQ=");
  value->append(kFrequencies[rule.type]);
  value->append(";INTERVAL=");
  value->append(std::to_string(interval));
  if (!until.empty()) {
    value->append(";UNTIL=");
    value->append(until);
  }

  if (type == RepeatType::kWeekly) {
    appendWeekdays(rule.repeatOn & kWeekdayBits, value);
    // Only 0 and 1 give a WKST, SU or MO; any other value leaves it out.
    if (rule.startOfWeek < 2) {
      value->append(";WKST=");
      value->append(kWeekdays[rule.startOfWeek]);
    }
  } else if (type == RepeatType::kMonthlyByDay) {
    // For example, 16 is week 2, weekday 2, written 3TU; 33 is week 4, weekday 5, written -1FR.
    const int week = rule.repeatOn / kDaysPerWeek;
    const int weekday = rule.repeatOn % kDaysPerWeek;
    value->append(";BYDAY=");
    value->append(week == kLastWeek ? "-1" : std::to_string(week + 1));
    value->append(kWeekdays[weekday]);
  }
  return outcome;
}
