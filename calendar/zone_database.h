// The system's zone database: the compiled zone files under TZDIR, or
// /usr/share/zoneinfo when TZDIR is not set. Windows has none.
#ifndef QUORVEX_CALENDAR_ZONE_DATABASE_H_
#define QUORVEX_CALENDAR_ZONE_DATABASE_H_

#include <string>

#include "calendar/zone_rules.h"

// Reads the zone an IANA name ("Europe/Berlin") names. False, with *error
// saying why, when no zone file of that name is there or it is damaged;
// a name that would lead out of the database's folder names none.
bool loadZone(const std::string& name, ZoneRules* rules, std::string* error);

#endif  // QUORVEX_CALENDAR_ZONE_DATABASE_H_
