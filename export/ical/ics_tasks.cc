// Tasks databases of Palm OS 5 as iCalendar: one VTODO per task, with its
// repeat and its alarm.
#include <string>

#include "export/content_line.h"
#include "export/ical/calendar_kinds.h"
#include "export/ical/calendar_time.h"
#include "export/ical/ics_calendar.h"
#include "export/ical/repeat_rule.h"
#include "export/palm_text.h"
#include "export/record_walk.h"
#include "records/task_record.h"

namespace {

constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;
constexpr int kMinutesPerDay = 1440;
// A completion day without a time of day: its noon in UTC, which is the
// same day from UTC-12 to UTC+11.
constexpr int kCompletionHour = 12;

// State shared by the tasks of one export. Both writers fill it with a brace list, so the order of
// the fields must match theirs. The clock starts empty and must be selected before the first task
// is written.
struct TasksPass {
  ContentLine line;
  CategoryNames categories;
  RecordIdentity identity;
  RecordTexts texts;
  WallClock clock;
  // Filled by repeatRuleValue and reused from task to task; it counts only after an outcome of
  // kRule or kChanged.
  std::string rule;
};

// A packed date that is a real day, or a report and false.
bool realDay(const ExportJob& job, const ExportRecord& record, uint16_t packed,
             const char* what, CivilDay* day) {
  // A date marked none is ordinary and gives false without a report; a caller that needs the date
  // has to report that case itself.
  if (packed == kNoDate) return false;
  *day = unpackDate(packed);
  if (isRealDay(*day)) return true;
  // Here *day already holds the unreal date, so callers may use it only after true.
  reportRecordProblem(
      job, record.index,
      (std::string(what) + " is no date; exported without it").c_str());
  return false;
}

// A duration of minutes, negative before: "-P6DT18H40M", "PT9H30M", "PT0M".
std::string durationValue(int minutes) {
  // The sign is taken off first, so that the divisions below work on a magnitude. For -9760 that
  // leaves 9760: 6 days, then 1120 minutes, which are 18 hours and 40 minutes, giving
  // "-P6DT18H40M".
  std::string text = minutes < 0 ? "-P" : "P";
  int m = minutes < 0 ? -minutes : minutes;
  const int days = m / kMinutesPerDay;
  m %= kMinutesPerDay;
  if (days > 0) text += std::to_string(days) + "D";
  // "T" may stand only before a time part, so a whole day is "P1D". Zero has no days and still
  // needs a part, hence "PT0M".
  if (m > 0 || days == 0) {
    text += "T";
    if (m >= kMinutesPerHour) text += std::to_string(m / kMinutesPerHour) + "H";
    // Whole hours leave the minutes out: 120 gives "PT2H".
    if (m % kMinutesPerHour > 0 || m == 0) {
      text += std::to_string(m % kMinutesPerHour) + "M";
    }
  }
  return text;
}

void writeRepeat(const ExportJob& job, TasksPass& pass,
                 const ExportRecord& record, const TaskItem& t) {
  if (!t.repeat.present) return;
  CivilDay start;
  if (!realDay(job, record, t.repeatStart, "repeat start", &start)) {
    // realDay has reported an unreal start but is silent about a missing one, so only the missing
    // one is reported here.
    if (t.repeatStart == kNoDate) {
      reportRecordProblem(job, record.index,
                          "repeat has no start; exported without it");
    }
    return;
  }
  std::string until;
  CivilDay end;
  // An end date that is not real is reported, and until stays empty: the repeat is then written
  // without an end rather than dropped.
  if (t.repeat.endDate != kNoDate &&
      realDay(job, record, t.repeat.endDate, "repeat end", &end)) {
    until = dateValue(end);
  }
  std::string problem;
  // DTSTART and RRULE are written after the switch, so a refused or absent rule leaves neither
  // behind. A changed rule is reported and still written.
  switch (repeatRuleValue(t.repeat, until, &pass.rule, &problem)) {
    case RuleOutcome::kNoRule:
      return;
    case RuleOutcome::kRefused:
      reportRecordProblem(job, record.index, problem.c_str());
      return;
    case RuleOutcome::kChanged:
      reportRecordProblem(job, record.index, problem.c_str());
      break;
    case RuleOutcome::kRule:
      break;
  }
  pass.line.rawLine("DTSTART;VALUE=DATE", dateValue(start));
  pass.line.rawLine("RRULE", pass.rule);
}

// The alarm rings at its time of day, days before the due date: a trigger
// after or before DUE, which is the due day's start.
void writeAlarm(const ExportJob& job, TasksPass& pass,
                const ExportRecord& record, const TaskItem& t, bool hasDue) {
  if (!t.alarm.present) return;
  // The trigger counts from DUE, so without a DUE line it would have nothing to refer to.
  if (!hasDue) {
    reportRecordProblem(job, record.index,
                        "alarm without a due date; left out");
    return;
  }
  if (t.alarm.hour >= kHoursPerDay || t.alarm.minute >= kMinutesPerHour) {
    reportRecordProblem(job, record.index,
                        "alarm time is no time of day; left out");
    return;
  }
  // Minutes from the start of the due day, negative before it. An alarm at 05:20 seven days ahead
  // is 320 - 10080 = -9760; one at 09:30 on the day itself is 570, written as "PT9H30M".
  const int minutes = t.alarm.hour * kMinutesPerHour + t.alarm.minute -
                      kMinutesPerDay * t.alarm.daysBefore;
  pass.line.fixedLine("BEGIN:VALARM");
  pass.line.fixedLine("ACTION:DISPLAY");
  // A display alarm must carry a DESCRIPTION, so a task without a text gets a fixed one.
  if (pass.texts.empty(t.description)) {
    pass.line.textLine("DESCRIPTION", "Reminder");
  } else {
    pass.texts.write(pass.line, "DESCRIPTION", t.description);
  }
  // RELATED=END ties the trigger to DUE. By default it would count from the start, which for a
  // repeating task is the DTSTART of writeRepeat.
  pass.line.rawLine("TRIGGER;RELATED=END", durationValue(minutes));
  pass.line.fixedLine("END:VALARM");
}

bool writeTask(const ExportJob& job, TasksPass& pass,
               const ExportRecord& record) {
  // Decided before BEGIN:VTODO, so a skipped record leaves no open component.
  if (!hasContent(job, record)) return false;
  const TaskItem t = parseTask(record.bytes, record.size);

  pass.line.fixedLine("BEGIN:VTODO");
  pass.identity.write(record, pass.line);
  writeRepeat(job, pass, record, t);
  CivilDay due;
  // Kept for writeAlarm: hasDue is true exactly when a DUE line is written, not whenever the
  // record holds a date.
  const bool hasDue = realDay(job, record, t.dueDate, "due date", &due);
  if (hasDue) pass.line.rawLine("DUE;VALUE=DATE", dateValue(due));
  if (!writePriority(pass.line, t.priority)) {
    reportRecordProblem(job, record.index,
                        ("priority " + std::to_string(t.priority) +
                         " is not 1 to 5; exported without it")
                            .c_str());
  }
  pass.line.rawLine("STATUS", t.completed ? "COMPLETED" : "NEEDS-ACTION");
  CivilDay done;
  // With a floating clock there is no zone to convert midnight from, so 5 March 2004 becomes
  // 20040305T120000Z.
  if (realDay(job, record, t.completionDate, "completion date", &done)) {
    // COMPLETED is a UTC time: the local midnight through --timezone.
    pass.line.rawLine(
        "COMPLETED",
        pass.clock.floating()
            ? dateValue(done) + "T" + std::to_string(kCompletionHour) + "0000Z"
            : pass.clock.dateTimeValue(done, 0, 0, 0));
  }
  pass.texts.writeIfAny(pass.line, "SUMMARY", t.description);
  pass.texts.writeIfAny(pass.line, "DESCRIPTION", t.note);
  writeTextIfAny(pass.line, "CATEGORIES",
                 categoryOf(pass.categories, record.entry.attr));
  writeRecordMarks(record, pass.line);
  writeAlarm(job, pass, record, t, hasDue);
  pass.line.fixedLine("END:VTODO");
  return true;
}

}  // namespace

bool writeTasksIcs(const ExportJob& job, std::string* error) {
  TasksPass pass{ContentLine(job.out),
                 readCategoryNames(job.db, *job.decoder),
                 RecordIdentity(job),
                 RecordTexts(job),
                 {},
                 {}};
  // A time zone that cannot be selected ends the export before any task is written.
  if (!pass.clock.select(job.settings->timezone, error)) return false;
  // The calendar gets an empty zone because no task property needs a TZID: DTSTART and DUE are
  // dates, and COMPLETED is in UTC.
  return writeCalendar(
      job, pass.line, CalendarZone(),
      [&](const ExportRecord& record) { return writeTask(job, pass, record); },
      error);
}

bool writeTasksFiles(const ExportJob& job, const std::string& dir, bool replace,
                     std::string* error) {
  TasksPass pass{ContentLine(job.out),
                 readCategoryNames(job.db, *job.decoder),
                 RecordIdentity(job),
                 RecordTexts(job),
                 {},
                 {}};
  if (!pass.clock.select(job.settings->timezone, error)) return false;
  // The callback writes through the same pass.identity that is handed over here, so both work with
  // one object.
  return writeCalendarFiles(
      job, pass.line, CalendarZone(), pass.identity,
      [&](const ExportRecord& record) { return writeTask(job, pass, record); },
      dir, replace, error);
}
