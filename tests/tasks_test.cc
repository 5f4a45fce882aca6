// Tasks databases of Palm OS 5 as iCalendar VTODOs and as JSON.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/calendar_export.h"
#include "tests/datebook_records.h"
#include "tests/json_facts.h"
#include "tests/run_binary.h"
#include "tests/task_records.h"

namespace {

// Both times are fixed because the expected texts contain them: the creation time is the E6E35300
// in the UID, the modification time becomes DTSTAMP. Unique IDs count up from 1, and attr goes to
// every record, its low bits choosing the category.
PdbFixture tasksOf(const std::vector<TaskRecord>& tasks, uint8_t attr = 0) {
  CategoryBlock categories;
  categories.names[0] = "Unfiled";
  categories.names[1] = "Business";
  PdbFixture db = tasksDb(categories);
  db.createTime = palmTimeOf(2026, 10, 1, 0, 0, 0);
  db.modifyTime = palmTimeOf(2026, 10, 24, 12, 0, 0);
  uint32_t uid = 1;
  for (const TaskRecord& t : tasks) db.addRecord(t.build(), attr, uid++);
  return db;
}

// The lines of each VTODO after DTSTAMP, one VTODO after the other.
std::string taskLines(const std::string& calendar) {
  std::string lines;
  size_t at = 0;
  // If END:VTODO is missing, the rest of the text is taken and at becomes npos, which ends the
  // loop.
  while ((at = calendar.find("DTSTAMP:", at)) != std::string::npos) {
    // The 2 steps over the CR LF, so the DTSTAMP line itself is left out.
    const size_t from = calendar.find("\r\n", at) + 2;
    const size_t to = calendar.find("END:VTODO\r\n", from);
    lines += calendar.substr(from, to - from);
    at = to;
  }
  return lines;
}

// Four bytes, the days big-endian: 5, 20, 7 gives 05 14 00 07.
Bytes alarmAt(uint8_t hour, uint8_t minute, uint16_t daysBefore) {
  Bytes b = {hour, minute};
  appendBE16(b, daysBefore);
  return b;
}

TEST(TasksIcs, WholeDocument) {
  TaskRecord t;
  t.description = "Pay rent";
  t.note = "by transfer";
  // Palm's 1 to 5 is spread over iCalendar's 1 to 9: these tests expect 1, 3 and 9 for 1, 2 and 5,
  // which is 2p - 1.
  t.priority = 2;
  t.due = datebookDate(2026, 11, 1);
  // Attribute 1 puts the task in category 1, hence CATEGORIES:Business. The tests that leave it at
  // 0 (Unfiled) expect no CATEGORIES line.
  const CalendarExport e = exportCalendar(tasksOf({t}, 1));
  EXPECT_EQ(e.status, 0);
  EXPECT_EQ(e.err, "");
  EXPECT_EQ(e.out,
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
            "PRODID:-//quorvex//quorvex-export//EN\r\nCALSCALE:GREGORIAN\r\n"
            "BEGIN:VTODO\r\nUID:palm-PTod-E6E35300-000001@quorvex\r\n"
            "DTSTAMP:20261024T120000Z\r\nDUE;VALUE=DATE:20261101\r\n"
            "PRIORITY:3\r\nSTATUS:NEEDS-ACTION\r\nSUMMARY:Pay rent\r\n"
            "DESCRIPTION:by transfer\r\nCATEGORIES:Business\r\nEND:VTODO\r\n"
            "END:VCALENDAR\r\n");
}

TEST(TasksIcs, CompletionRepeatAndAlarm) {
  TaskRecord done;
  done.description = "HI";
  done.due = datebookDate(2026, 10, 25);
  done.completed = true;
  // The record holds a date without a time. With no zone given, the expected COMPLETED stamp is
  // noon UTC of that day.
  done.completedOn = datebookDate(2026, 10, 24);
  TaskRecord weekly;
  weekly.description = "Weekly";
  weekly.priority = 5;
  // Weekday bits start with Sunday at 0x01, so 0x20 is Friday, the weekday of 30 October 2026.
  // DTSTART comes from this block's start date, and WKST=SU from the zero that taskRepeat writes
  // for the start of the week.
  weekly.repeat = taskRepeat(datebookDate(2026, 10, 30), 2,
                             datebookDate(2026, 12, 31), 1, 0x20);  // Friday
  weekly.due = datebookDate(2026, 10, 30);
  TaskRecord early;  // a week before at 05:20
  early.description = "Alarm";
  early.due = datebookDate(2026, 10, 30);
  // The trigger counts from the midnight that begins the due date: 7 days less 5 h 20 min is 6
  // days, 18 h 40 min before it.
  early.alarm = alarmAt(5, 20, 7);
  TaskRecord sameDay;
  // An empty description gives no SUMMARY line, and the alarm, which must have a DESCRIPTION,
  // shows "Reminder" instead.
  sameDay.description = "";
  sameDay.due = datebookDate(2026, 10, 30);
  // On the due day itself the alarm falls after that midnight, so the trigger is positive.
  sameDay.alarm = alarmAt(9, 30, 0);
  TaskRecord midnight;
  midnight.description = "Midnight";
  midnight.due = datebookDate(2026, 10, 30);
  // A whole number of days: the trigger has no time part.
  midnight.alarm = alarmAt(0, 0, 1);
  const CalendarExport e =
      exportCalendar(tasksOf({done, weekly, early, sameDay, midnight}));
  EXPECT_EQ(e.problems, "");
  EXPECT_EQ(taskLines(e.out),
            "DUE;VALUE=DATE:20261025\r\nPRIORITY:1\r\nSTATUS:COMPLETED\r\n"
            "COMPLETED:20261024T120000Z\r\nSUMMARY:HI\r\n"
            "DTSTART;VALUE=DATE:20261030\r\n"
            "RRULE:FREQ=WEEKLY;INTERVAL=1;UNTIL=20261231;BYDAY=FR;WKST=SU\r\n"
            "DUE;VALUE=DATE:20261030\r\nPRIORITY:9\r\nSTATUS:NEEDS-ACTION\r\n"
            "SUMMARY:Weekly\r\n"
            "DUE;VALUE=DATE:20261030\r\nPRIORITY:1\r\nSTATUS:NEEDS-ACTION\r\n"
            "SUMMARY:Alarm\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n"
            "DESCRIPTION:Alarm\r\nTRIGGER;RELATED=END:-P6DT18H40M\r\n"
            "END:VALARM\r\n"
            "DUE;VALUE=DATE:20261030\r\nPRIORITY:1\r\nSTATUS:NEEDS-ACTION\r\n"
            "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Reminder\r\n"
            "TRIGGER;RELATED=END:PT9H30M\r\nEND:VALARM\r\n"
            "DUE;VALUE=DATE:20261030\r\nPRIORITY:1\r\nSTATUS:NEEDS-ACTION\r\n"
            "SUMMARY:Midnight\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n"
            "DESCRIPTION:Midnight\r\nTRIGGER;RELATED=END:-P1D\r\n"
            "END:VALARM\r\n");
  // Through a zone the completion is the local midnight in UTC.
  const CalendarExport zoned =
      exportCalendar(tasksOf({done}), {"--timezone", "Europe/Berlin"});
  // Berlin is still on summer time (UTC+2) on 24 October 2026, so its midnight is 22:00 UTC on the
  // 23rd.
  EXPECT_NE(zoned.out.find("COMPLETED:20261023T220000Z\r\n"), std::string::npos)
      << zoned.out;
}

TEST(TasksIcs, ImpossibleValuesAreLeftOut) {
  TaskRecord noDue;
  // A trigger is relative to the due date; without one there is nothing to count from.
  noDue.alarm = alarmAt(9, 0, 0);
  TaskRecord badDates;
  // Both dates fit the bit fields of a packed date, yet name no day of the calendar, so only a
  // check of the calendar finds them.
  badDates.due = datebookDate(2026, 2, 30);
  badDates.completedOn = datebookDate(2026, 13, 1);
  badDates.priority = 0;
  TaskRecord badAlarm;
  badAlarm.due = datebookDate(2026, 10, 30);
  badAlarm.alarm = alarmAt(25, 0, 0);
  TaskRecord badRepeat;
  // The start date is the "no date" value, so the block is present but gives the rule no day to
  // begin on.
  badRepeat.repeat = taskRepeat(kDatebookNoDate, 1, kDatebookNoDate, 1);
  const CalendarExport e =
      exportCalendar(tasksOf({noDue, badDates, badAlarm, badRepeat}));
  // Bad values cost only themselves: each is reported, its task is still exported and the run
  // succeeds.
  EXPECT_EQ(e.status, 0);
  // Problems name a record by its position from 0, not by its unique ID, which starts at 1 here.
  EXPECT_EQ(e.problems,
            "record 0: alarm without a due date; left out\n"
            "record 1: due date is no date; exported without it\n"
            "record 1: priority 0 is not 1 to 5; exported without it\n"
            "record 1: completion date is no date; exported without it\n"
            "record 2: alarm time is no time of day; left out\n"
            "record 3: repeat has no start; exported without it\n");
  // The second task alone lacks PRIORITY, as its 0 is dropped rather than replaced by a default.
  EXPECT_EQ(taskLines(e.out),
            "PRIORITY:1\r\nSTATUS:NEEDS-ACTION\r\nSUMMARY:Task\r\n"
            "STATUS:NEEDS-ACTION\r\nSUMMARY:Task\r\n"
            "DUE;VALUE=DATE:20261030\r\nPRIORITY:1\r\nSTATUS:NEEDS-ACTION\r\n"
            "SUMMARY:Task\r\n"
            "PRIORITY:1\r\nSTATUS:NEEDS-ACTION\r\nSUMMARY:Task\r\n");
}

TEST(TasksJson, EveryField) {
  TaskRecord full;
  full.description = "Water plants";
  full.note = "balcony";
  // JSON keeps the Palm value 4; only iCalendar rescales it.
  full.priority = 4;
  full.due = datebookDate(2026, 10, 30);
  full.completed = true;
  full.completedOn = datebookDate(2026, 10, 29);
  full.alarm = alarmAt(5, 20, 7);
  full.repeat =
      taskRepeat(datebookDate(2026, 10, 2), 2, kDatebookNoDate, 1, 0x20);
  // Its optional blocks are all unset, and each must appear as null rather than be missing. The
  // empty note is an empty string, not null.
  TaskRecord plain;
  plain.description = "Plain";
  const RunResult r = exportDb(tasksOf({full, plain}), {"-f", "json"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const JsonFacts j = parseJson(r.out);
  // An assertion that stops the test, since the lookups below mean nothing without a parsed
  // document.
  ASSERT_TRUE(j.parsed) << j.error;
  // Values are compared as JSON text: strings carry their quotes, so the number 4 and the string
  // "4" differ.
  const struct {
    std::string path;
    std::string value;
  } facts[] = {
      {"0.due", quoted("2026-10-30")},
      {"0.priority", "4"},
      {"0.completed", "true"},
      {"0.completedOn", quoted("2026-10-29")},
      {"0.alarm.time", quoted("05:20")},
      {"0.alarm.daysBefore", "7"},
      {"0.repeatFrom", quoted("2026-10-02")},
      {"0.repeat.type", quoted("weekly")},
      {"0.repeat.weekdays.0", quoted("friday")},
      {"0.repeat.end", "null"},
      {"0.description", quoted("Water plants")},
      {"0.note", quoted("balcony")},
      {"0.category.name", quoted("Unfiled")},
      {"1.due", "null"},
      {"1.completed", "false"},
      {"1.completedOn", "null"},
      {"1.alarm", "null"},
      {"1.repeatFrom", "null"},
      {"1.repeat", "null"},
      {"1.note", quoted("")},
  };
  for (const auto& f : facts) {
    // The path in the message tells which fact failed, as the loop goes on after a mismatch.
    EXPECT_EQ(j["records." + f.path], f.value) << f.path;
  }
}

}  // namespace
