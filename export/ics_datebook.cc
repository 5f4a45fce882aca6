/*
 * Writes a Datebook database as one iCalendar document. writeDatebookIcs sets up a DatebookPass
 * and hands writeCalendar a callback to writeEvent, which parses a record, checks its date, works
 * out its times and repeat rule, and only then writes the VEVENT. The value type settled in
 * EventTimes governs DTSTART, DTEND and EXDATE alike, and UNTIL is fitted to it. Bad fields are
 * reported against the record's index and cost the event as little as possible: only an unusable
 * date leaves out the whole appointment.
 */
#include <cstdio>
#include <string>

#include "export/calendar_kinds.h"
#include "export/calendar_time.h"
#include "export/content_line.h"
#include "export/ics_calendar.h"
#include "export/palm_text.h"
#include "export/record_walk.h"
#include "export/repeat_rule.h"
#include "records/datebook_record.h"

namespace {

constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;
// An alarm block with this advance is skipped silently; other negative advances are reported.
constexpr int8_t kNoAlarm = -1;

// What the events of one run share: the output line, the chosen clock, and two texts worked out
// once instead of for each record.
struct DatebookPass {
  ContentLine line;
  WallClock clock;
  std::string stamp;
  // ";TZID=" and the zone, quoted as it must be: the same for every line.
  std::string zoneParameter;
};

// 24:00 does not pass, as hours end at 23 and minutes at 59.
bool isRealTime(uint8_t hour, uint8_t minute) {
  return hour < kHoursPerDay && minute < kMinutesPerHour;
}

std::string twoDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

// Also used for dates that failed isRealDay, so it prints the numbers as they are and checks
// nothing.
std::string dayText(const CivilDay& d) {
  return std::to_string(d.year) + "-" + twoDigits(d.month) + "-" +
         twoDigits(d.day);
}

// When and how long: all-day events have dates, timed ones times of day.
struct EventTimes {
  bool allDay;
  // In a zone, repeating events keep local times with the zone's TZID, so
  // that each occurrence keeps its time of day across summer time.
  bool zoneLocal;
  int startMinutes;  // from midnight
  // Counted from the same midnight as startMinutes, so a timed event cannot run past its day.
  int endMinutes;
  bool hasEnd;
};

// Starts from an all-day result and returns it unchanged for untimed appointments and impossible
// times. zoneLocal stays false here, because it depends on the repeat rule, which writeEvent works
// out afterwards.
EventTimes timesOf(const ExportJob& job, const ExportRecord& record,
                   const Appointment& a) {
  EventTimes t = {true, false, 0, 0, false};
  if (a.untimed()) return t;
  if (!isRealTime(a.startHour, a.startMinute) ||
      !isRealTime(a.endHour, a.endMinute)) {
    reportRecordProblem(
        job, record.index,
        ("time " + twoDigits(a.startHour) + ":" + twoDigits(a.startMinute) +
         "-" + twoDigits(a.endHour) + ":" + twoDigits(a.endMinute) +
         " is no time of day; exported as an all-day event")
            .c_str());
    return t;
  }
  t.allDay = false;
  t.startMinutes = a.startHour * kMinutesPerHour + a.startMinute;
  t.endMinutes = a.endHour * kMinutesPerHour + a.endMinute;
  // Equal times give no DTEND and no report. 23:00 to 01:00 is 1380 to 60, which is reported below
  // and also written without an end.
  t.hasEnd = t.endMinutes > t.startMinutes;
  if (t.endMinutes < t.startMinutes) {
    reportRecordProblem(job, record.index,
                        "ends before it starts; exported without an end");
  }
  return t;
}

// A date or date-time property of the event's value type; timed values
// at the given minute of the day.
void writeWhen(DatebookPass& pass, const char* name, const EventTimes& t,
               const CivilDay& day, int minutes) {
  pass.line.start(name);
  if (t.allDay) {
    pass.line.raw(";VALUE=DATE").colon().raw(dateValue(day)).end();
    return;
  }
  // Undoes the sum made in timesOf: 570 becomes 9:30.
  const int hour = minutes / kMinutesPerHour;
  const int minute = minutes % kMinutesPerHour;
  if (t.zoneLocal) {
    pass.line.raw(pass.zoneParameter)
        .colon()
        .raw(localTimeValue(day, hour, minute, 0));
  } else {
    pass.line.colon().raw(pass.clock.dateTimeValue(day, hour, minute, 0));
  }
  pass.line.end();
}

// UNTIL in the value type RFC 5545 asks for beside DTSTART: a date beside
// a date, a floating time beside a floating time, UTC beside a time in a
// zone.
std::string untilValue(const DatebookPass& pass, const EventTimes& t,
                       const CivilDay& end) {
  // UNTIL must share the value type of DTSTART, so an all-day event gets a bare date.
  if (t.allDay) return dateValue(end);
  // The last second of the end date: an occurrence on it still counts.
  return pass.clock.dateTimeValue(end, 23, 59, 59);
}

// The RRULE value, or empty when the appointment happens once.
std::string ruleOf(const ExportJob& job, const DatebookPass& pass,
                   const ExportRecord& record, const Appointment& a,
                   const EventTimes& t) {
  // Settles UNTIL first, since repeatRuleValue takes it ready-made. An end that is no date drops
  // only the end, while an end before the first date drops the whole rule. An end on the first
  // date itself is kept.
  if (!a.repeat.present) return "";
  std::string until;
  if (a.repeat.endDate != kNoDate) {
    const CivilDay end = unpackDate(a.repeat.endDate);
    if (!isRealDay(end)) {
      reportRecordProblem(
          job, record.index,
          ("repeat end " + dayText(end) + " is no date; repeats without end")
              .c_str());
    } else if (a.repeat.endDate < a.date) {
      reportRecordProblem(
          job, record.index,
          "repeat ends before its first date; exported once, without it");
      return "";
    } else {
      until = untilValue(pass, t, end);
    }
  }
  std::string rule;
  std::string problem;
  switch (repeatRuleValue(a.repeat, until, &rule, &problem)) {
    case RuleOutcome::kNoRule:
      return "";
    case RuleOutcome::kRefused:
      reportRecordProblem(job, record.index, problem.c_str());
      return "";
    // The rule is still usable, so the change is reported and the rule returned.
    case RuleOutcome::kChanged:
      reportRecordProblem(job, record.index, problem.c_str());
      break;
    case RuleOutcome::kRule:
      break;
  }
  return rule;
}

// An EXDATE removes an occurrence only when it equals that occurrence's start, so each one is
// written through writeWhen with the event's own form and start time. A bad date is skipped and
// the rest still count.
void writeExceptions(const ExportJob& job, DatebookPass& pass,
                     const ExportRecord& record, const Appointment& a,
                     const EventTimes& t) {
  for (uint16_t i = 0; i < a.exceptions.count; ++i) {
    const CivilDay skipped = unpackDate(a.exceptions.date(i));
    if (!isRealDay(skipped)) {
      reportRecordProblem(
          job, record.index,
          ("exception " + dayText(skipped) + " is no date; left out").c_str());
      continue;
    }
    writeWhen(pass, "EXDATE", t, skipped, t.startMinutes);
  }
}

void writeAlarm(const ExportJob& job, DatebookPass& pass,
                const ExportRecord& record, const Appointment& a,
                const std::string& summary) {
  static const char* const kTriggers[] = {"-PT%dM", "-PT%dH", "-P%dD"};
  // Must come before the range check, which would otherwise report -1 as a problem.
  if (!a.alarm.present || a.alarm.advance == kNoAlarm) return;
  // The unit picks the format from kTriggers, so it has to be checked before that lookup.
  if (a.alarm.advance < 0 ||
      a.alarm.unit > static_cast<uint8_t>(AlarmUnit::kDays)) {
    reportRecordProblem(
        job, record.index,
        ("alarm " + std::to_string(a.alarm.advance) + " in unit " +
         std::to_string(a.alarm.unit) + " is no advance; left out")
            .c_str());
    return;
  }
  char trigger[16];
  // The minus sign puts the alarm before the start: 10 hours gives -PT10H, 2 days -P2D.
  std::snprintf(trigger, sizeof trigger, kTriggers[a.alarm.unit],
                a.alarm.advance);
  pass.line.rawLine("BEGIN", "VALARM");
  pass.line.rawLine("ACTION", "DISPLAY");
  // A display alarm must have a text to show.
  pass.line.textLine("DESCRIPTION", summary.empty() ? "Reminder" : summary);
  pass.line.rawLine("TRIGGER", trigger);
  pass.line.rawLine("END", "VALARM");
}

void writeEvent(const ExportJob& job, DatebookPass& pass,
                const ExportRecord& record) {
  if (!hasContent(job, record)) return;
  const Appointment a = parseAppointment(record.bytes, record.size);
  const CivilDay day = unpackDate(a.date);
  // Tested before isRealDay so that a missing date gets its own message.
  if (a.date == kNoDate) {
    reportRecordProblem(job, record.index, "has no date; left out");
    return;
  }
  if (!isRealDay(day)) {
    reportRecordProblem(
        job, record.index,
        ("date " + dayText(day) + " is no date; left out").c_str());
    return;
  }
  EventTimes t = timesOf(job, record, a);
  const std::string rule = ruleOf(job, pass, record, a, t);
  // Needs the finished rule: an event that happens once, even through a refused rule, goes through
  // the clock's own value form instead of a TZID.
  t.zoneLocal = !t.allDay && !rule.empty() && !pass.clock.floating();
  const std::string summary = utf8Of(job, a.description);

  pass.line.rawLine("BEGIN", "VEVENT");
  writeRecordIdentity(job, record, pass.stamp, pass.line);
  writeWhen(pass, "DTSTART", t, day, t.startMinutes);
  // DTEND is exclusive, so an all-day event on 5 March ends on 6 March. The minutes argument is
  // unused for dates.
  if (t.allDay) {
    writeWhen(pass, "DTEND", t, nextDay(day), 0);
  } else if (t.hasEnd) {
    writeWhen(pass, "DTEND", t, day, t.endMinutes);
  }
  // Exceptions have a meaning only beside a rule, so they are dropped with it.
  if (!rule.empty()) {
    pass.line.rawLine("RRULE", rule.c_str());
    writeExceptions(job, pass, record, a, t);
  }
  writeTextIfAny(pass.line, "SUMMARY", summary);
  writeTextIfAny(pass.line, "DESCRIPTION", utf8Of(job, a.note));
  writeRecordMarks(record, pass.line);
  writeAlarm(job, pass, record, a, summary);
  pass.line.rawLine("END", "VEVENT");
}

}  // namespace

bool writeDatebookIcs(const ExportJob& job, std::string* error) {
  DatebookPass pass{ContentLine(job.out), {}, calendarStamp(job), {}};
  // The zone must be selected before anything asks the clock for its name or for a value.
  if (!pass.clock.select(job.settings->timezone, error)) return false;
  pass.zoneParameter = ";TZID=";
  appendParameterValue(pass.clock.zone(), &pass.zoneParameter);
  return writeCalendar(
      job, pass.line, pass.clock.zone(),
      [&](const ExportRecord& record) { writeEvent(job, pass, record); },
      error);
}
