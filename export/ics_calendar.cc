/*
 * Writes the opening and closing lines of a VCALENDAR and a component's UID and DTSTAMP.
 * Components belong between beginCalendar and endCalendar, and the caller passes the stamp in, so
 * one calendarStamp result can serve many records.
 */
#include "export/ics_calendar.h"

#include "export/calendar_time.h"
#include "export/palm_text.h"

void beginCalendar(ContentLine& line) {
  line.rawLine("BEGIN", "VCALENDAR");
  line.rawLine("VERSION", "2.0");
  line.rawLine("PRODID", "-//quorvex//quorvex-export//EN");
  line.rawLine("CALSCALE", "GREGORIAN");
}

void endCalendar(ContentLine& line) { line.rawLine("END", "VCALENDAR"); }

std::string calendarStamp(const ExportJob& job) {
  return utcTimeValue(job.db->modifyDate);
}

void writeRecordIdentity(const ExportJob& job, const ExportRecord& record,
                         const std::string& stamp, ContentLine& line) {
  line.rawLine("UID", recordUid(job, record.entry.uid).c_str());
  line.rawLine("DTSTAMP", stamp.c_str());
}
