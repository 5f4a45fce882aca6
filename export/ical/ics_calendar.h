// The frame of an iCalendar document, shared by the Datebook and ToDo
// writers: one VCALENDAR per database.
#ifndef QUORVEX_EXPORT_ICAL_ICS_CALENDAR_H_
#define QUORVEX_EXPORT_ICAL_ICS_CALENDAR_H_

#include <functional>
#include <string>

#include "calendar/zone_rules.h"
#include "export/content_line.h"
#include "export/export_job.h"
#include "export/palm_text.h"
#include "export/record_walk.h"

class RecordIdentity;

// The zone a calendar's local times refer to, and the first year they
// reach; no zone when name is empty.
struct CalendarZone {
  std::string name;
  const ZoneRules* rules = nullptr;
  int firstYear = 0;
};

// Writes the VCALENDAR with the zone's VTIMEZONE and one component (or
// none) per record that the walk passes to writeComponent, which says
// whether it wrote one; writeMoreZones (when given) writes the VTIMEZONEs of
// zones of the records' own after the zone's, and says whether it wrote
// any. A calendar needs a component: one without any gets the VTIMEZONE of
// UTC. False, with *error, when the walk or a write fails.
bool writeCalendar(
    const ExportJob& job, ContentLine& line, const CalendarZone& zone,
    const std::function<bool(const ExportRecord& record)>& writeComponent,
    std::string* error,
    const std::function<bool(ContentLine& line)>& writeMoreZones = nullptr);

// The same as one file per component, each a VCALENDAR of its own with
// the zone's VTIMEZONE (and those writeMoreZones writes), in the folder dir,
// named after the component's UID (see item_files.h); a record that gives no
// component gives no file. False, with *error, at the first file that cannot be
// written: the files written before it stay.
bool writeCalendarFiles(
    const ExportJob& job, ContentLine& line, const CalendarZone& zone,
    const RecordIdentity& identity,
    const std::function<bool(const ExportRecord& record)>& writeComponent,
    const std::string& dir, bool replace, std::string* error,
    const std::function<bool(ContentLine& line)>& writeMoreZones = nullptr);

// DTSTAMP: the newest of the database's creation, modification and backup
// times that is set, so that the same database always gives the same
// file; 1970-01-01 00:00:00 UTC when none is.
std::string calendarStamp(const ExportJob& job);

// PRIORITY of a task: Palm's priorities 1 to 5 spread over iCalendar's 1
// (highest) to 9. False, writing nothing, for a priority outside 1 to 5.
bool writePriority(ContentLine& line, uint8_t palmPriority);

// The lines every component of a record starts with: UID and DTSTAMP.
class RecordIdentity {
 public:
  explicit RecordIdentity(const ExportJob& job)
      : uids_(job), stamp_(calendarStamp(job)) {}
  void write(const ExportRecord& record, ContentLine& line);
  // The UID of the last component written.
  std::string lastUid() const { return uids_.last(); }

 private:
  RecordUids uids_;
  std::string stamp_;
};

#endif  // QUORVEX_EXPORT_ICAL_ICS_CALENDAR_H_
