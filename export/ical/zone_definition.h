// The VTIMEZONE (RFC 5545 §3.6.5) of a zone of the zone database: its
// current yearly rule as a STANDARD and a DAYLIGHT observance with RRULEs,
// and, where a calendar reaches into the years before that rule, one
// observance per change of the zone's clock. Repeating appointments refer
// to it by TZID, so that their occurrences keep their wall-clock time.
#ifndef QUORVEX_EXPORT_ICAL_ZONE_DEFINITION_H_
#define QUORVEX_EXPORT_ICAL_ZONE_DEFINITION_H_

#include <string>

#include "calendar/zone_rules.h"
#include "export/content_line.h"

// Writes the VTIMEZONE named name of a calendar whose local times lie in
// firstYear and later.
void writeZoneDefinition(const std::string& name, const ZoneRules& zone,
                         int firstYear, ContentLine& line);

#endif  // QUORVEX_EXPORT_ICAL_ZONE_DEFINITION_H_
