#include "export/content_line.h"
#include "export/ical/calendar_kinds.h"
#include "export/ical/calendar_time.h"
#include "export/ical/ics_calendar.h"
#include "export/palm_text.h"
#include "export/record_walk.h"
#include "records/todo_record.h"

namespace {

struct TodoPass {
  ContentLine line;
  CategoryNames categories;
  RecordIdentity identity;
  RecordTexts texts;
};

bool writeTask(const ExportJob& job, TodoPass& pass,
               const ExportRecord& record) {
  if (!hasContent(job, record)) return false;
  const TodoItem item = parseTodo(record.bytes, record.size);

  pass.line.fixedLine("BEGIN:VTODO");
  pass.identity.write(record, pass.line);
  // No due date is an ordinary case and passes without a report; only a date that is set but not
  // real is reported.
  if (item.dueDate != kNoDate) {
    const CivilDay due = unpackDate(item.dueDate);
    if (isRealDay(due)) {
      pass.line.rawLine("DUE;VALUE=DATE", dateValue(due).c_str());
    } else {
      reportRecordProblem(
          job, record.index,
          ("due date " + dayText(due) + " is no date; exported without it")
              .c_str());
    }
  }
  // The false result means the value lies outside 1 to 5; the task goes on without a priority.
  if (!writePriority(pass.line, item.priority)) {
    reportRecordProblem(job, record.index,
                        ("priority " + std::to_string(item.priority) +
                         " is not 1 to 5; exported without it")
                            .c_str());
  }
  pass.line.rawLine("STATUS", item.completed ? "COMPLETED" : "NEEDS-ACTION");
  pass.texts.writeIfAny(pass.line, "SUMMARY", item.description);
  pass.texts.writeIfAny(pass.line, "DESCRIPTION", item.note);
  writeTextIfAny(pass.line, "CATEGORIES",
                 categoryOf(pass.categories, record.entry.attr));
  writeRecordMarks(record, pass.line);
  pass.line.fixedLine("END:VTODO");
  return true;
}

}  // namespace

bool writeTodoIcs(const ExportJob& job, std::string* error) {
  TodoPass pass{ContentLine(job.out), readCategoryNames(job.db, *job.decoder),
                RecordIdentity(job), RecordTexts(job)};
  // The zone is empty because DUE is the one date written here, and it has no time of day.
  return writeCalendar(
      job, pass.line, CalendarZone(),
      [&](const ExportRecord& record) { return writeTask(job, pass, record); },
      error);
}

bool writeTodoFiles(const ExportJob& job, const std::string& dir, bool replace,
                    std::string* error) {
  TodoPass pass{ContentLine(job.out), readCategoryNames(job.db, *job.decoder),
                RecordIdentity(job), RecordTexts(job)};
  return writeCalendarFiles(
      job, pass.line, CalendarZone(), pass.identity,
      [&](const ExportRecord& record) { return writeTask(job, pass, record); },
      dir, replace, error);
}
