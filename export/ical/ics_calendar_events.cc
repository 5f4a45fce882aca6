// Calendar databases of Palm OS 5 as iCalendar: the Datebook's VEVENTs
// with the location, and timed events in the zone their record carries.
#include <string>

#include "export/ical/calendar_kinds.h"
#include "export/ical/ics_appointment.h"
#include "export/ical/record_zone.h"
#include "export/palm_text.h"
#include "export/record_walk.h"
#include "records/calendar_record.h"

namespace {

int yearOf(const CalendarEvent& e) { return unpackDate(e.date).year; }

// The zones the records carry, found in a first pass: their VTIMEZONEs
// come before the events.
bool findRecordZones(const ExportJob& job, RecordZones* zones,
                     std::string* error) {
  // The callback returns true for each record, so a zone that cannot be used does not end this
  // pass; a false result comes from the walk itself.
  return forEachRecord(
      job,
      [&](const ExportRecord& record, std::string*) {
        const CalendarEvent e = parseCalendarEvent(record.bytes, record.size);
        // The result is dropped: find is called to add the zone or to lower its first year, so
        // events of 2005 and 2003 in one zone leave it at 2003. A zone beyond the limit gives null
        // again in the writing pass, which reports it.
        if (e.zone.present && e.zone.whole) zones->find(e.zone, yearOf(e));
        return true;
      },
      error);
}

// The returned function keeps references to all three arguments, so they must outlive the write
// that uses it.
ReadEvent calendarEventReader(const ExportJob& job, RecordZones& zones,
                              const CategoryNames& categories) {
  return [&job, &zones, &categories](const ExportRecord& record,
                                     EventParts* parts) {
    const CalendarEvent e = parseCalendarEvent(record.bytes, record.size);
    parts->appointment = e;
    parts->location = e.location;
    parts->category = categoryOf(categories, record.entry.attr);
    // The first pass has already offered this zone to find, so nothing is added now and earlier
    // pointers stay valid. With parts->zone left null, the event uses the job's own clock.
    if (e.zone.present && e.zone.whole) {
      parts->zone = zones.find(e.zone, yearOf(e));
      if (parts->zone == nullptr) {
        reportRecordProblem(job, record.index,
                            "one time zone too many in the database; "
                            "exported without it");
      }
    } else if (e.zone.present) {
      reportRecordProblem(job, record.index,
                          "time zone is cut short; exported without it");
    }
  };
}

}  // namespace

bool writeCalendarEventsIcs(const ExportJob& job, std::string* error) {
  RecordZones zones(job);
  const CategoryNames categories = readCategoryNames(job.db, *job.decoder);
  // Without this pass the definitions would be written from an empty list, and events would name a
  // TZID that nothing defines.
  if (!findRecordZones(job, &zones, error)) return false;
  return writeAppointmentsIcs(
      job, calendarEventReader(job, zones, categories),
      [&](ContentLine& line) { return zones.writeDefinitions(line); }, error);
}

bool writeCalendarEventsFiles(const ExportJob& job, const std::string& dir,
                              bool replace, std::string* error) {
  RecordZones zones(job);
  const CategoryNames categories = readCategoryNames(job.db, *job.decoder);
  // The whole database is searched before a file is begun, so a failed walk returns with no event
  // written.
  if (!findRecordZones(job, &zones, error)) return false;
  return writeAppointmentFiles(
      job, calendarEventReader(job, zones, categories),
      [&](ContentLine& line) { return zones.writeDefinitions(line); }, dir,
      replace, error);
}
