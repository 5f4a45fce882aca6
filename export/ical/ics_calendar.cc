#include "export/ical/ics_calendar.h"

#include "export/ical/calendar_time.h"
#include "export/ical/zone_definition.h"
#include "export/item_files.h"
#include "export/palm_text.h"

namespace {

void startCalendar(ContentLine& line, const std::string& zone) {
  line.fixedLine("BEGIN:VCALENDAR");
  line.fixedLine("VERSION:2.0");
  line.rawLine("PRODID", "-//quorvex//quorvex-export//EN");
  line.fixedLine("CALSCALE:GREGORIAN");
  if (!zone.empty()) writeZoneDefinition(zone, line);
}

}  // namespace

bool writeCalendar(
    const ExportJob& job, ContentLine& line, const std::string& zone,
    const std::function<void(const ExportRecord& record)>& writeComponent,
    std::string* error) {
  startCalendar(line, zone);
  const bool walked = forEachRecord(
      job,
      [&](const ExportRecord& record, std::string*) {
        writeComponent(record);
        return true;
      },
      error);
  if (!walked) return false;
  line.fixedLine("END:VCALENDAR");
  return line.finish(error);
}

bool writeCalendarFiles(
    const ExportJob& job, ContentLine& line, const std::string& zone,
    const RecordIdentity& identity,
    const std::function<void(const ExportRecord& record)>& writeComponent,
    const std::string& dir, bool replace, std::string* error) {
  ItemFiles files(dir, ".ics", replace);
  if (!files.makeFolder(error)) return false;
  return forEachRecord(
      job,
      [&](const ExportRecord& record, std::string* why) {
        if (!files.start(why)) return false;
        line.restart(files.stream());
        startCalendar(line, zone);
        const uint64_t before = line.position();
        writeComponent(record);
        if (line.position() == before) {
          line.abandon();
          files.drop();
          return true;
        }
        line.fixedLine("END:VCALENDAR");
        return line.finish(why) && files.finish(identity.lastUid(), why);
      },
      error);
}

std::string calendarStamp(const ExportJob& job) {
  return utcTimeValue(job.db->modifyDate);
}

void RecordIdentity::write(const ExportRecord& record, ContentLine& line) {
  uids_.writeLine(record.entry.uid, line);
  line.rawLine("DTSTAMP", stamp_);
}
