#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "export/content_line.h"
#include "export/digits.h"
#include "export/ical/calendar_kinds.h"
#include "export/ical/calendar_time.h"
#include "export/ical/ics_appointment.h"
#include "export/ical/ics_calendar.h"
#include "export/ical/repeat_rule.h"
#include "export/palm_text.h"
#include "export/record_walk.h"
#include "records/datebook_record.h"

namespace {

constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;
constexpr int8_t kNoAlarm = -1;

// A date or date-time property's name in each value type: with
// ";VALUE=DATE", with ";TZID=" and the zone, quoted as it must be, and
// alone.
struct WhenNames {
  std::string date;
  std::string zoned;
  std::string plain;
};

WhenNames whenNames(const char* name, const WallClock& clock) {
  WhenNames names{std::string(name) + ";VALUE=DATE",
                  std::string(name) + ";TZID=", name};
  appendParameterValue(clock.zone(), &names.zoned);
  return names;
}

// What stays the same from record to record; the texts keep their buffers.
struct DatebookPass {
  DatebookPass(const ExportJob& job, const ReadEvent& read)
      : line(job.out), identity(job), texts(job), read(read) {}
  // After the clock's zone is selected.
  void nameProperties() {
    start = whenNames("DTSTART", clock);
    end = whenNames("DTEND", clock);
    skipped = whenNames("EXDATE", clock);
  }

  ContentLine line;
  WallClock clock;
  RecordIdentity identity;
  WhenNames start;
  WhenNames end;
  WhenNames skipped;
  RecordTexts texts;
  std::string rule;
  const ReadEvent& read;
  // The names of an event in a zone of its own; zoneNames names them for.
  WhenNames zoneStart;
  WhenNames zoneEnd;
  WhenNames zoneSkipped;
  const EventZone* zoneNames = nullptr;
};

bool isRealTime(uint8_t hour, uint8_t minute) {
  return hour < kHoursPerDay && minute < kMinutesPerHour;
}

// Of a month, a day, an hour or a minute, which are never negative.
std::string twoDigits(int n) {
  char text[kNumberTextSize];
  return std::string(text, putDigits(static_cast<uint64_t>(n), 2, text));
}

// When and how long: all-day events have dates, timed ones times of day.
struct EventTimes {
  bool allDay;
  // In a zone, repeating events keep local times with the zone's TZID, so
  // that each occurrence keeps its time of day across summer time.
  bool zoneLocal;
  int startMinutes;  // from midnight
  int endMinutes;
  bool hasEnd;
};

EventTimes timesOf(const ExportJob& job, const ExportRecord& record,
                   const Appointment& a) {
  EventTimes t = {true, false, 0, 0, false};
  const bool noStart = a.startHour == kNoTime && a.startMinute == kNoTime;
  const bool noEnd = a.endHour == kNoTime && a.endMinute == kNoTime;
  if (noStart && noEnd) return t;
  if (!isRealTime(a.startHour, a.startMinute) ||
      (!noEnd && !isRealTime(a.endHour, a.endMinute))) {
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
  if (noEnd) return t;  // a start without an end
  t.endMinutes = a.endHour * kMinutesPerHour + a.endMinute;
  t.hasEnd = t.endMinutes > t.startMinutes;
  if (t.endMinutes < t.startMinutes) {
    reportRecordProblem(job, record.index,
                        "ends before it starts; exported without an end");
  }
  return t;
}

// A date or date-time property of the event's value type; timed values
// at the given minute of the day.
void writeWhen(DatebookPass& pass, const WhenNames& names, const EventTimes& t,
               const CivilDay& day, int minutes) {
  char value[kDateTimeRoom];
  if (t.allDay) {
    const char* end = putDateValue(day, value);
    pass.line.rawLine(names.date, value, static_cast<size_t>(end - value));
    return;
  }
  const int hour = minutes / kMinutesPerHour;
  const int minute = minutes % kMinutesPerHour;
  if (t.zoneLocal) {
    const char* end = putLocalTimeValue(day, hour, minute, 0, value);
    pass.line.rawLine(names.zoned, value, static_cast<size_t>(end - value));
  } else {
    const char* end = pass.clock.putDateTimeValue(day, hour, minute, 0, value);
    pass.line.rawLine(names.plain, value, static_cast<size_t>(end - value));
  }
}

// UNTIL in the value type RFC 5545 asks for beside DTSTART: a date beside
// a date, a floating time beside a floating time, UTC beside a time in a
// zone.
std::string untilValue(const DatebookPass& pass, const EventTimes& t,
                       const CivilDay& end, const EventZone* zone) {
  if (t.allDay) return dateValue(end);
  if (zone != nullptr) {
    return utcTimeValue(zoneUtcSeconds(*zone, end, 23, 59, 59));
  }
  // The last second of the end date: an occurrence on it still counts.
  return pass.clock.dateTimeValue(end, 23, 59, 59);
}

// The RRULE value into pass.rule, or false when the appointment happens
// once.
bool ruleOf(const ExportJob& job, DatebookPass& pass,
            const ExportRecord& record, const Appointment& a,
            const EventTimes& t, const EventZone* zone) {
  if (!a.repeat.present) return false;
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
      return false;
    } else {
      until = untilValue(pass, t, end, zone);
    }
  }
  std::string problem;
  switch (repeatRuleValue(a.repeat, until, &pass.rule, &problem)) {
    case RuleOutcome::kNoRule:
      return false;
    case RuleOutcome::kRefused:
      reportRecordProblem(job, record.index, problem.c_str());
      return false;
    case RuleOutcome::kChanged:
      reportRecordProblem(job, record.index, problem.c_str());
      break;
    case RuleOutcome::kRule:
      break;
  }
  return true;
}

void writeExceptions(const ExportJob& job, DatebookPass& pass,
                     const ExportRecord& record, const Appointment& a,
                     const EventTimes& t, const WhenNames& skippedNames) {
  for (uint16_t i = 0; i < a.exceptions.count; ++i) {
    if (a.exceptions.date(i) == kNoDate) {
      reportRecordProblem(
          job, record.index,
          ("exception " + std::to_string(i + 1) + " is marked none; left out")
              .c_str());
      continue;
    }
    const CivilDay skipped = unpackDate(a.exceptions.date(i));
    if (!isRealDay(skipped)) {
      reportRecordProblem(
          job, record.index,
          ("exception " + dayText(skipped) + " is no date; left out").c_str());
      continue;
    }
    writeWhen(pass, skippedNames, t, skipped, t.startMinutes);
  }
}

void writeAlarm(const ExportJob& job, DatebookPass& pass,
                const ExportRecord& record, const Appointment& a) {
  // Minutes, hours and days before the start.
  static const char* const kTriggers[] = {"-PTM", "-PTH", "-PD"};
  if (!a.alarm.present || a.alarm.advance == kNoAlarm) return;
  if (a.alarm.advance < 0 ||
      a.alarm.unit > static_cast<uint8_t>(AlarmUnit::kDays)) {
    reportRecordProblem(
        job, record.index,
        ("alarm " + std::to_string(a.alarm.advance) + " in unit " +
         std::to_string(a.alarm.unit) + " is no advance; left out")
            .c_str());
    return;
  }
  // The advance, at most 127, goes before the unit's letter.
  const char* form = kTriggers[a.alarm.unit];
  const size_t prefix = std::strlen(form) - 1;
  char trigger[16];
  std::memcpy(trigger, form, prefix);
  char* end = trigger + prefix;
  end = putDigits(static_cast<uint64_t>(a.alarm.advance), 1, end);
  *end++ = form[prefix];
  pass.line.fixedLine("BEGIN:VALARM");
  pass.line.fixedLine("ACTION:DISPLAY");
  // A display alarm must have a text to show.
  if (pass.texts.empty(a.description)) {
    pass.line.textLine("DESCRIPTION", "Reminder");
  } else {
    pass.texts.write(pass.line, "DESCRIPTION", a.description);
  }
  pass.line.rawLine("TRIGGER", trigger, static_cast<size_t>(end - trigger));
  pass.line.fixedLine("END:VALARM");
}

// DTEND, or DURATION where the zone's clock would put the end at or
// before the start: when the start lies in the gap of a change to summer
// time and moves after it, the appointment keeps its length.
void writeEnd(DatebookPass& pass, const EventTimes& t, const CivilDay& day,
              const EventZone* zone) {
  const WhenNames& names = zone ? pass.zoneEnd : pass.end;
  if (t.allDay) {
    writeWhen(pass, names, t, nextDay(day), 0);
    return;
  }
  if (!t.hasEnd) return;
  auto utc = [&](int minutes) {
    const int hour = minutes / kMinutesPerHour;
    const int minute = minutes % kMinutesPerHour;
    return zone ? zoneUtcSeconds(*zone, day, hour, minute, 0)
                : pass.clock.utcSeconds(day, hour, minute, 0);
  };
  const int64_t start = utc(t.startMinutes);
  const int64_t end = utc(t.endMinutes);
  if (end > start) {
    writeWhen(pass, names, t, day, t.endMinutes);
    return;
  }
  const int length = t.endMinutes - t.startMinutes;
  if (t.zoneLocal) {
    pass.line.rawLine("DURATION",
                      ("PT" + std::to_string(length) + "M").c_str());
  } else {
    const std::string value = utcTimeValue(start + int64_t{length} * 60);
    pass.line.rawLine("DTEND", value);
  }
}

// The property names of an event in its own zone.
void nameZone(DatebookPass& pass, const EventZone* zone) {
  if (pass.zoneNames == zone) return;
  const struct {
    const char* name;
    WhenNames* names;
  } properties[] = {{"DTSTART", &pass.zoneStart},
                    {"DTEND", &pass.zoneEnd},
                    {"EXDATE", &pass.zoneSkipped}};
  for (const auto& p : properties) {
    *p.names = WhenNames{std::string(p.name) + ";VALUE=DATE",
                         std::string(p.name) + ";TZID=", p.name};
    appendParameterValue(zone->tzid, &p.names->zoned);
  }
  pass.zoneNames = zone;
}

bool writeEvent(const ExportJob& job, DatebookPass& pass,
                const ExportRecord& record) {
  if (!hasContent(job, record)) return false;
  EventParts parts{Appointment{}, RecordText{record.bytes, 0}, nullptr, {}};
  pass.read(record, &parts);
  const Appointment& a = parts.appointment;
  const CivilDay day = unpackDate(a.date);
  if (a.date == kNoDate) {
    reportRecordProblem(job, record.index, "has no date; left out");
    return false;
  }
  if (!isRealDay(day)) {
    reportRecordProblem(
        job, record.index,
        ("date " + dayText(day) + " is no date; left out").c_str());
    return false;
  }
  EventTimes t = timesOf(job, record, a);
  const EventZone* zone = t.allDay ? nullptr : parts.zone;
  const bool repeats = ruleOf(job, pass, record, a, t, zone);
  t.zoneLocal =
      !t.allDay && (zone != nullptr || (repeats && !pass.clock.floating()));
  if (zone != nullptr) nameZone(pass, zone);

  pass.line.fixedLine("BEGIN:VEVENT");
  pass.identity.write(record, pass.line);
  writeWhen(pass, zone ? pass.zoneStart : pass.start, t, day, t.startMinutes);
  writeEnd(pass, t, day, zone);
  if (repeats) {
    pass.line.rawLine("RRULE", pass.rule);
    writeExceptions(job, pass, record, a, t,
                    zone ? pass.zoneSkipped : pass.skipped);
  }
  pass.texts.writeIfAny(pass.line, "SUMMARY", a.description);
  pass.texts.writeIfAny(pass.line, "DESCRIPTION", a.note);
  pass.texts.writeIfAny(pass.line, "LOCATION", parts.location);
  writeTextIfAny(pass.line, "CATEGORIES", parts.category);
  writeRecordMarks(record, pass.line);
  writeAlarm(job, pass, record, a);
  pass.line.fixedLine("END:VEVENT");
  return true;
}

// The first year of the appointments that keep local times in the zone:
// the repeating timed ones. A record the walk cannot read ends the search;
// the writing walk reports it.
int firstLocalYear(const ExportJob& job) {
  int first = INT_MAX;
  std::string ignored;
  forEachRecord(
      job,
      [&](const ExportRecord& record, std::string*) {
        if (record.size == 0) return true;
        const Appointment a = parseAppointment(record.bytes, record.size);
        if (a.date != kNoDate && a.repeat.present && a.repeat.type != 0 &&
            !a.untimed()) {
          first = std::min(first, unpackDate(a.date).year);
        }
        return true;
      },
      &ignored);
  return first;
}

void readDatebookEvent(const ExportRecord& record, EventParts* parts) {
  parts->appointment = parseAppointment(record.bytes, record.size);
}

// The zone of the calendar's local times, none for floating ones.
CalendarZone calendarZoneOf(const ExportJob& job, const DatebookPass& pass) {
  if (pass.clock.floating()) return CalendarZone();
  return CalendarZone{pass.clock.zone(), &pass.clock.rules(),
                      firstLocalYear(job)};
}

}  // namespace

bool writeAppointmentsIcs(const ExportJob& job, const ReadEvent& read,
                          const WriteZones& writeZones, std::string* error) {
  DatebookPass pass(job, read);
  if (!pass.clock.select(job.settings->timezone, error)) return false;
  pass.nameProperties();
  return writeCalendar(
      job, pass.line, calendarZoneOf(job, pass),
      [&](const ExportRecord& record) { return writeEvent(job, pass, record); },
      error, writeZones);
}

bool writeDatebookIcs(const ExportJob& job, std::string* error) {
  return writeAppointmentsIcs(job, readDatebookEvent, nullptr, error);
}

bool writeAppointmentFiles(const ExportJob& job, const ReadEvent& read,
                           const WriteZones& writeZones, const std::string& dir,
                           bool replace, std::string* error) {
  DatebookPass pass(job, read);
  if (!pass.clock.select(job.settings->timezone, error)) return false;
  pass.nameProperties();
  return writeCalendarFiles(
      job, pass.line, calendarZoneOf(job, pass), pass.identity,
      [&](const ExportRecord& record) { return writeEvent(job, pass, record); },
      dir, replace, error, writeZones);
}

bool writeDatebookFiles(const ExportJob& job, const std::string& dir,
                        bool replace, std::string* error) {
  return writeAppointmentFiles(job, readDatebookEvent, nullptr, dir, replace,
                               error);
}
