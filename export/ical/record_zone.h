// The time zones Calendar records carry, as iCalendar zones: the zone of
// the system's zone database whose name is the record's zone's (a city,
// looked up under the continents' folders) and whose offsets follow the
// record's rules in some year, or else a VTIMEZONE made from the record's
// own offset and daylight rules, named after the record's zone.
#ifndef QUORVEX_EXPORT_ICAL_RECORD_ZONE_H_
#define QUORVEX_EXPORT_ICAL_RECORD_ZONE_H_

#include <cstdint>
#include <deque>
#include <string>

#include "calendar/zone_rules.h"
#include "export/content_line.h"
#include "export/export_job.h"
#include "records/calendar_record.h"
#include "records/packed_date.h"

// A zone's offset and daylight rules, apart from the record they came from.
struct RecordZoneRules {
  int offsetMinutes;
  bool daylight;
  DaylightRule start;
  DaylightRule end;
  int daylightMinutes;
};

RecordZoneRules zoneRulesOf(const RecordZone& zone);

// The day of the year on which a rule falls.
CivilDay ruleDay(int year, const DaylightRule& rule);

// Minutes local time is ahead of UTC at a local time under the rules.
int localOffsetAt(const RecordZoneRules& rules, const CivilDay& day,
                  int minuteOfDay);

// The VTIMEZONE of the rules, named tzid.
void writeRulesZone(const std::string& tzid, const RecordZoneRules& rules,
                    ContentLine& line);

struct EventZone {
  std::string tzid;
  RecordZoneRules rules;
  bool fromDatabase;   // tzid names a zone of the system's zone database
  ZoneRules database;  // that zone
  std::string key;     // the record's block, to tell zones apart
  int firstYear;       // of the events in the zone
};

// The UTC time of a local time in the zone, by the record's rules.
int64_t zoneUtcSeconds(const EventZone& zone, const CivilDay& day, int hour,
                       int minute, int second);

// The distinct zones of one database's records, each worked out once.
class RecordZones {
 public:
  explicit RecordZones(const ExportJob& job) : job_(job) {}
  // At most this many distinct zones are kept, so that memory does not
  // grow with the database; handhelds know a few hundred zones.
  static constexpr size_t kMostZones = 512;

  // The zone of a record's zone block that is whole, for an event in year,
  // or nullptr when the database has more distinct zones than kMostZones.
  const EventZone* find(const RecordZone& zone, int year);
  // The VTIMEZONE of each zone found; false when there is none.
  bool writeDefinitions(ContentLine& line) const;

 private:
  const ExportJob& job_;
  std::deque<EventZone> zones_;  // the addresses stay put
  std::string key_;              // of the block looked up last, its buffer kept
};

#endif  // QUORVEX_EXPORT_ICAL_RECORD_ZONE_H_
