// The footer of a TZif file: a POSIX TZ string such as
// "CET-1CEST,M3.5.0,M10.5.0/3" or "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0",
// with the extensions of RFC 8536 §3.3.1 (change times from -167 to 167
// hours).
#ifndef QUORVEX_CALENDAR_YEARLY_RULE_TEXT_H_
#define QUORVEX_CALENDAR_YEARLY_RULE_TEXT_H_

#include <string>

#include "calendar/zone_rules.h"

// False when text is no such string.
bool parseYearlyRule(const std::string& text, YearlyRule* rule);

#endif  // QUORVEX_CALENDAR_YEARLY_RULE_TEXT_H_
