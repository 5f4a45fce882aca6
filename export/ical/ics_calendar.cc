#include "export/ical/ics_calendar.h"

#include "export/ical/calendar_time.h"
#include "export/ical/zone_definition.h"
#include "export/palm_text.h"

bool writeCalendar(
    const ExportJob& job, ContentLine& line, const std::string& zone,
    const std::function<void(const ExportRecord& record)>& writeComponent,
    std::string* error) {
  line.fixedLine("BEGIN:VCALENDAR");
  line.fixedLine("VERSION:2.0");
  line.rawLine("PRODID", "-//quorvex//quorvex-export//EN");
  line.fixedLine("CALSCALE:GREGORIAN");
  if (!zone.empty()) writeZoneDefinition(zone, line);
  const bool walked = forEachRecord(
      job,
      [&](const ExportRecord& record, std::string*) {
        writeComponent(record);
        return true;
      },
      error);
  if (walked) line.fixedLine("END:VCALENDAR");
  return walked;
}

std::string calendarStamp(const ExportJob& job) {
  return utcTimeValue(job.db->modifyDate);
}

void RecordIdentity::write(const ExportRecord& record, ContentLine& line) {
  uids_.writeLine(record.entry.uid, line);
  line.rawLine("DTSTAMP", stamp_);
}
