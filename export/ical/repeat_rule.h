// The RRULE value (RFC 5545 §3.3.10) of a Datebook repeat block.
#ifndef QUORVEX_EXPORT_ICAL_REPEAT_RULE_H_
#define QUORVEX_EXPORT_ICAL_REPEAT_RULE_H_

#include <string>

#include "records/datebook_record.h"

enum class RuleOutcome {
  kRule,     // *value holds the rule
  kChanged,  // *value holds the rule, *problem says what was changed
  kNoRule,   // the block repeats nothing (type 0)
  kRefused,  // the block cannot be a rule; *problem says why
};

// until is the UNTIL value, already in the value type of the event's
// start, or empty for a rule without end.
RuleOutcome repeatRuleValue(const RepeatRule& rule, const std::string& until,
                            std::string* value, std::string* problem);

#endif  // QUORVEX_EXPORT_ICAL_REPEAT_RULE_H_
