// The VTIMEZONE (RFC 5545 §3.6.5) of the zone a WallClock selected, built
// from the system's zone database: each change of offset from 1970 to 2037
// is an onset of a STANDARD or DAYLIGHT observance. Repeating appointments
// refer to it by TZID, so that their occurrences keep their wall-clock
// time across changes to and from summer time.
#ifndef QUORVEX_EXPORT_ICAL_ZONE_DEFINITION_H_
#define QUORVEX_EXPORT_ICAL_ZONE_DEFINITION_H_

#include <string>

#include "export/content_line.h"

// Writes the VTIMEZONE of zone, which must be the zone in force (TZ).
void writeZoneDefinition(const std::string& zone, ContentLine& line);

#endif  // QUORVEX_EXPORT_ICAL_ZONE_DEFINITION_H_
