/*
 * Builds two Palm OS 5 databases in memory, one of events and one of tasks, whose records each
 * show a different feature. Each function takes a database from a helper, fills record structs,
 * and adds their built bytes with a category and a unique id.
 */
#include "tests/palm_os5_calendar_samples.h"

#include "tests/calendar_records.h"
#include "tests/datebook_records.h"
#include "tests/memo_records.h"
#include "tests/task_records.h"
#include "tests/z22_calendar_records.h"

PdbFixture calendarEventsSample() {
  PdbFixture db = z22CalendarDb();
  ZoneBlock atlantis;
  atlantis.name = "Atlantis";
  // Minus two and a half hours, an offset that is not a whole number of hours.
  atlantis.offsetMinutes = -150;
  atlantis.start = {2, 0, 1, 3};
  atlantis.end = {2, 0, 0, 11};
  CalendarRecord weekly;
  weekly.appointment.times(9, 0, 10, 0).on(2026, 7, 6).describe("Harbour");
  weekly.appointment.repeat = true;
  // 0xF59F is 122 << 9 | 12 << 5 | 31, so the series ends on 31 December 2026. Day bit 0x02 is
  // Monday; the exception on 13 July removes the second occurrence.
  weekly.appointment.repeatBytes = {2, 0, 0xF5, 0x9F, 1, 0x02, 0, 0};
  weekly.appointment.exceptions =
      std::vector<uint16_t>{datebookDate(2026, 7, 13)};
  weekly.location = "Pier 4";
  weekly.blocks = {atlantis.build()};
  db.addRecord(weekly.build(), 0, 13);
  CalendarRecord berlin;
  // Summer time begins in Berlin on this day, hours before the concert.
  berlin.appointment.times(18, 30, 20, 0).on(2026, 3, 29).describe("Concert");
  berlin.appointment.alarm = true;
  berlin.appointment.alarmBytes = {1, 1};
  berlin.blocks = {ZoneBlock().build()};
  db.addRecord(berlin.build(), 0, 14);
  CalendarRecord unknown;
  unknown.appointment.describe("Odd block");
  // Only the description and this block are set; date and time keep their defaults.
  unknown.blocks = {calendarBlock("Xy12", Bytes{1, 2, 3})};
  db.addRecord(unknown.build(), 0, 15);
  return db;
}

PdbFixture tasksSample() {
  CategoryBlock categories;
  categories.names[0] = "Unfiled";
  categories.names[1] = "Business";
  categories.names[2] = "Personal";
  PdbFixture db = tasksDb(categories);
  db.createTime = palmTimeOf(2026, 10, 1, 9, 0, 0);
  db.modifyTime = palmTimeOf(2026, 10, 24, 17, 0, 0);
  TaskRecord rent;
  rent.description = "Pay rent";
  rent.note = "by transfer";
  rent.priority = 2;
  rent.due = datebookDate(2026, 11, 1);
  db.addRecord(rent.build(), 1, 1);
  TaskRecord done;
  done.description = "Call the bank";
  done.due = datebookDate(2026, 10, 25);
  done.completed = true;
  done.completedOn = datebookDate(2026, 10, 24);
  db.addRecord(done.build(), 2, 2);
  TaskRecord weekly;
  weekly.description = "Water the plants";
  weekly.priority = 3;
  weekly.due = datebookDate(2026, 10, 30);
  // Weekly by day bit 0x20, bit 5 for Friday, which 30 October 2026 is.
  weekly.repeat = taskRepeat(datebookDate(2026, 10, 30), 2,
                             datebookDate(2026, 12, 31), 1, 0x20);
  db.addRecord(weekly.build(), 0, 3);
  TaskRecord alarm;
  alarm.description = "Dentist";
  alarm.due = datebookDate(2026, 11, 3);
  alarm.alarm = Bytes{18, 0, 0, 1};
  db.addRecord(alarm.build(), 0, 4);
  return db;
}
