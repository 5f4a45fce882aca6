/*
 * Writes the iCalendar frame around components that the caller's writeComponent supplies, either
 * as one calendar for the whole database or as one per item. Both ways begin with startCalendar,
 * so the header and the zone definition come before the components that refer to them.
 * RecordIdentity gives each component its UID and time stamp, and its last UID also names the
 * item's file.
 */
#include "export/ical/ics_calendar.h"

#include "export/ical/calendar_time.h"
#include "export/ical/zone_definition.h"
#include "export/item_files.h"
#include "export/palm_text.h"
#include "pdb/palm_time.h"

namespace {

// A non-empty zone name requires zone.rules to be set, since it is dereferenced without a check.
void startCalendar(ContentLine& line, const CalendarZone& zone) {
  line.fixedLine("BEGIN:VCALENDAR");
  line.fixedLine("VERSION:2.0");
  line.rawLine("PRODID", "-//quorvex//quorvex-export//EN");
  line.fixedLine("CALSCALE:GREGORIAN");
  if (!zone.name.empty()) {
    writeZoneDefinition(zone.name, *zone.rules, zone.firstYear, line);
  }
}

}  // namespace

bool writeCalendar(
    const ExportJob& job, ContentLine& line, const CalendarZone& zone,
    const std::function<bool(const ExportRecord& record)>& writeComponent,
    std::string* error,
    const std::function<bool(ContentLine& line)>& writeMoreZones) {
  startCalendar(line, zone);
  // A named zone has already put a VTIMEZONE into the calendar, and that counts as a component.
  bool anyComponent = !zone.name.empty();
  // Calling an empty std::function throws, so the optional writer is tested first.
  if (writeMoreZones && writeMoreZones(line)) anyComponent = true;
  const bool walked = forEachRecord(
      job,
      [&](const ExportRecord& record, std::string*) {
        // A record that yields no component is no failure; the walk goes on either way.
        if (writeComponent(record)) anyComponent = true;
        return true;
      },
      error);
  // Stops before END:VCALENDAR, so a failed walk does not leave a calendar that looks complete.
  if (!walked) return false;
  if (!anyComponent) {
    line.fixedLine("BEGIN:VTIMEZONE");
    line.fixedLine("TZID:UTC");
    line.fixedLine("BEGIN:STANDARD");
    line.fixedLine("DTSTART:19700101T000000");
    line.fixedLine("TZOFFSETFROM:+0000");
    line.fixedLine("TZOFFSETTO:+0000");
    line.fixedLine("TZNAME:UTC");
    line.fixedLine("END:STANDARD");
    line.fixedLine("END:VTIMEZONE");
  }
  line.fixedLine("END:VCALENDAR");
  return line.finish(error);
}

bool writeCalendarFiles(
    const ExportJob& job, ContentLine& line, const CalendarZone& zone,
    const RecordIdentity& identity,
    const std::function<bool(const ExportRecord& record)>& writeComponent,
    const std::string& dir, bool replace, std::string* error,
    const std::function<bool(ContentLine& line)>& writeMoreZones) {
  return writeItemFiles(
      job, line, dir, ".ics", replace,
      [&](const ExportRecord& record) {
        startCalendar(line, zone);
        // The result is not needed here, as a file is kept only if writeComponent wrote a
        // component.
        if (writeMoreZones) writeMoreZones(line);
        if (!writeComponent(record)) return false;
        line.fixedLine("END:VCALENDAR");
        return true;
      },
      [&] { return identity.lastUid(); }, error);
}

// Doubling and subtracting one maps 1, 2, 3, 4, 5 to 1, 3, 5, 7, 9.
bool writePriority(ContentLine& line, uint8_t palmPriority) {
  constexpr uint8_t kHighestPriority = 1;
  constexpr uint8_t kLowestPriority = 5;
  if (palmPriority < kHighestPriority || palmPriority > kLowestPriority) {
    return false;
  }
  line.rawLine("PRIORITY", std::to_string(2 * palmPriority - 1));
  return true;
}

std::string calendarStamp(const ExportJob& job) {
  // A header time of 0 on the handheld's clock was never set.
  const int32_t times[] = {job.db->createDate, job.db->modifyDate,
                           job.db->backupDate};
  bool any = false;
  int64_t newest = 0;
  for (const int32_t t : times) {
    if (unixToPalmTime(t) == 0) continue;
    // The flag, not a newest of 0, marks the first time found, because times before 1970 are
    // negative: if -100 is the only one set, it must win over the initial 0.
    if (!any || t > newest) newest = t;
    any = true;
  }
  return utcTimeValue(newest);
}

// The stamp is computed once in the constructor, so all components of an export carry the same
// DTSTAMP.
void RecordIdentity::write(const ExportRecord& record, ContentLine& line) {
  uids_.writeLine(record.entry.uid, record.index, line);
  line.rawLine("DTSTAMP", stamp_);
}
