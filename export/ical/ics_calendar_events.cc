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

}  // namespace

bool writeCalendarEventsIcs(const ExportJob& job, std::string* error) {
  RecordZones zones(job);
  const CategoryNames categories = readCategoryNames(job.db, *job.decoder);
  // The zones first: their VTIMEZONEs come before the events.
  const bool walked = forEachRecord(
      job,
      [&](const ExportRecord& record, std::string*) {
        const CalendarEvent e = parseCalendarEvent(record.bytes, record.size);
        if (e.zone.present && e.zone.whole) zones.find(e.zone, yearOf(e));
        return true;
      },
      error);
  if (!walked) return false;
  return writeAppointmentsIcs(
      job,
      [&](const ExportRecord& record, EventParts* parts) {
        const CalendarEvent e = parseCalendarEvent(record.bytes, record.size);
        parts->appointment = e;
        parts->location = e.location;
        parts->category = categoryOf(categories, record.entry.attr);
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
      },
      [&](ContentLine& line) { return zones.writeDefinitions(line); }, error);
}
