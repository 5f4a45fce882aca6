// Datebook databases as iCalendar: the events, their times floating or in
// a zone, repeats, exceptions, alarms, marks, and the appointments that
// cannot be real ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/ical/calendar_kinds.h"
#include "tests/calendar_export.h"
#include "tests/datebook_records.h"

namespace {

// The repeat block: type, reserved, end date, frequency, repeat on, start
// of week, reserved.
Bytes repeatBlock(uint8_t type, uint16_t end, uint8_t frequency,
                  uint8_t repeatOn = 0, uint8_t startOfWeek = 0) {
  Bytes b = {type, 0};
  appendBE16(b, end);
  return b + Bytes{frequency, repeatOn, startOfWeek, 0};
}

DatebookRecord repeating(const Bytes& block) {
  DatebookRecord r;
  r.repeat = true;
  r.repeatBytes = block;
  return r;
}

PdbFixture calendarOf(const std::vector<Bytes>& records) {
  PdbFixture db = datebookDb();
  db.createTime = palmTimeOf(2001, 1, 2, 3, 4, 5);
  db.modifyTime = palmTimeOf(2001, 2, 3, 4, 5, 6);
  for (const Bytes& r : records) db.addRecord(r, 0, 0x00A1B2);
  return db;
}

const char kFrameStart[] =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//quorvex//quorvex-export//"
    "EN\r\n"
    "CALSCALE:GREGORIAN\r\n";
const char kFrameEnd[] = "END:VCALENDAR\r\n";
const char kIdentity[] =
    "UID:palm-date-B676F5A5-00A1B2@quorvex\r\nDTSTAMP:20010203T040506Z\r\n";

// The calendar without its VTIMEZONE, which a zone brings.
std::string withoutZoneDefinition(const std::string& calendar) {
  const size_t from = calendar.find("BEGIN:VTIMEZONE\r\n");
  if (from == std::string::npos) return calendar;
  const std::string end = "END:VTIMEZONE\r\n";
  const size_t to = calendar.find(end, from);
  return calendar.substr(0, from) + calendar.substr(to + end.size());
}

// The event lines between UID/DTSTAMP and END:VEVENT of a one-record
// database.
std::string eventBody(const DatebookRecord& record,
                      const std::vector<std::string>& options = {}) {
  const CalendarExport e =
      exportCalendar(calendarOf({record.build()}), options);
  EXPECT_EQ(e.status, 0) << e.err;
  EXPECT_EQ(e.problems, "");
  const std::string out = withoutZoneDefinition(e.out);
  const std::string head =
      std::string(kFrameStart) + "BEGIN:VEVENT\r\n" + kIdentity;
  const std::string tail = std::string("END:VEVENT\r\n") + kFrameEnd;
  if (out.compare(0, head.size(), head) != 0 ||
      out.size() < head.size() + tail.size() ||
      out.compare(out.size() - tail.size(), tail.size(), tail) != 0) {
    ADD_FAILURE() << "not one event:\n" << out;
    return out;
  }
  return out.substr(head.size(), out.size() - head.size() - tail.size());
}

TEST(IcsDatebook, TimedAppointmentIsFloating) {
  EXPECT_EQ(eventBody(DatebookRecord()
                          .times(12, 0, 13, 30)
                          .describe("Lunch, with Bob; at noon")
                          .withNote("Bring\nbook")),
            "DTSTART:20010201T120000\r\nDTEND:20010201T133000\r\n"
            "SUMMARY:Lunch\\, with Bob\\; at noon\r\n"
            "DESCRIPTION:Bring\\nbook\r\n");
}

TEST(IcsDatebook, UntimedAppointmentIsAllDay) {
  EXPECT_EQ(eventBody(DatebookRecord()
                          .times(0xFF, 0xFF, 0xFF, 0xFF)
                          .on(2000, 12, 31)
                          .describe("New year's eve")),
            "DTSTART;VALUE=DATE:20001231\r\nDTEND;VALUE=DATE:20010101\r\n"
            "SUMMARY:New year's eve\r\n");
}

// The zone tests need the system's zone database (Windows has none; there
// --timezone is refused).
TEST(IcsTimeZone, SingleAppointmentsGetUtcTimes) {
  const std::vector<std::string> zoned = {"--timezone", "Europe/Berlin"};
  // Winter time one hour, summer time two hours ahead of UTC.
  EXPECT_EQ(eventBody(DatebookRecord().times(12, 0, 13, 0), zoned),
            "DTSTART:20010201T110000Z\r\nDTEND:20010201T120000Z\r\n");
  EXPECT_EQ(
      eventBody(DatebookRecord().times(12, 0, 13, 0).on(2001, 7, 1), zoned),
      "DTSTART:20010701T100000Z\r\nDTEND:20010701T110000Z\r\n");
  // Just after midnight, UTC is still the day before, here the year before.
  EXPECT_EQ(
      eventBody(DatebookRecord().times(0, 30, 1, 0).on(2001, 1, 1), zoned),
      "DTSTART:20001231T233000Z\r\nDTEND:20010101T000000Z\r\n");
  // On the days of the changes the offset at the start differs from the
  // one at the end.
  EXPECT_EQ(
      eventBody(DatebookRecord().times(1, 0, 4, 0).on(2001, 3, 25), zoned),
      "DTSTART:20010325T000000Z\r\nDTEND:20010325T020000Z\r\n");
  EXPECT_EQ(
      eventBody(DatebookRecord().times(1, 0, 4, 0).on(2001, 10, 28), zoned),
      "DTSTART:20011027T230000Z\r\nDTEND:20011028T030000Z\r\n");
  // All-day events stay dates.
  EXPECT_EQ(eventBody(DatebookRecord().times(0xFF, 0, 0, 0), zoned),
            "DTSTART;VALUE=DATE:20010201\r\nDTEND;VALUE=DATE:20010202\r\n");
}

TEST(IcsTimeZone, DefinitionFollowsTheZoneDatabase) {
  const struct {
    std::string zone;
    std::vector<std::string> lines;
  } cases[] = {
      {"UTC",
       {"BEGIN:VTIMEZONE\r\nTZID:UTC\r\nBEGIN:STANDARD\r\n"
        "DTSTART:19700101T000000\r\nTZOFFSETFROM:+0000\r\n"
        "TZOFFSETTO:+0000\r\nTZNAME:UTC\r\nEND:STANDARD\r\n"
        "END:VTIMEZONE\r\n"}},
      // Summer time from 1980 on, from 2:00 CET and to 3:00 CEST.
      {"Europe/Berlin",
       {"TZID:Europe/Berlin\r\n",
        "BEGIN:DAYLIGHT\r\nDTSTART:19800406T020000\r\n"
        "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nTZNAME:CEST\r\n",
        ",20010325T020000,", ",20011028T030000,"}},
      {"America/St_Johns", {"TZOFFSETFROM:-0330\r\nTZOFFSETTO:-0230\r\n"}},
  };
  for (const auto& c : cases) {
    const std::string out =
        exportCalendar(calendarOf({}), {"--timezone", c.zone}).out;
    std::string unfolded;
    for (size_t i = 0; i < out.size(); ++i) {
      if (out.compare(i, 3, "\r\n ") == 0) {
        i += 2;
      } else {
        unfolded.push_back(out[i]);
      }
    }
    for (const std::string& line : c.lines) {
      EXPECT_NE(unfolded.find(line), std::string::npos)
          << c.zone << ": " << line;
    }
  }
}

TEST(IcsTimeZone, ZonesOutsideTheDatabaseAreRefused) {
  for (const std::string zone :
       {"Mars/Olympus", "../zoneinfo/UTC", "/etc/passwd"}) {
    const CalendarExport e = exportCalendar(
        calendarOf({DatebookRecord().build()}), {"--timezone", zone});
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.out, "");
    EXPECT_EQ(e.err, "quorvex-export: db.pdb: no time zone '" + zone +
                         "' in the system's zone database (its names, such "
                         "as Europe/Paris, are the files below "
                         "/usr/share/zoneinfo; 'timedatectl list-timezones' "
                         "lists them)\n");
  }
}

TEST(IcsDatebook, CalendarIsTheDefaultFormat) {
  const PdbFixture db = calendarOf({DatebookRecord().build()});
  const CalendarExport byDefault = exportCalendar(db);
  EXPECT_EQ(byDefault.status, 0);
  EXPECT_EQ(byDefault.err, "");
  EXPECT_EQ(byDefault.out, exportCalendar(db, {"-f", "ics"}).out);
  EXPECT_EQ(byDefault.out.substr(0, 15), "BEGIN:VCALENDAR");
  const CalendarExport cards = exportCalendar(db, {"-f", "vcf"});
  EXPECT_EQ(cards.status, 2);
  EXPECT_EQ(cards.out, "");
  EXPECT_EQ(cards.err,
            "quorvex-export: db.pdb: the vcf format does not take Datebook "
            "databases (they take ics or json)\n"
            "Try 'quorvex-export --help' for more information.\n");
}

TEST(IcsDatebook, RepeatEndsInTheValueTypeOfTheStart) {
  const Bytes weekly = repeatBlock(2, datebookDate(2001, 3, 31), 1, 0x10, 1);
  EXPECT_EQ(eventBody(repeating(weekly)),
            "DTSTART:20010201T090000\r\nDTEND:20010201T100000\r\n"
            "RRULE:FREQ=WEEKLY;INTERVAL=1;UNTIL=20010331T235959;BYDAY=TH;"
            "WKST=MO\r\n");
  EXPECT_EQ(eventBody(repeating(weekly).times(0xFF, 0xFF, 0xFF, 0xFF)),
            "DTSTART;VALUE=DATE:20010201\r\nDTEND;VALUE=DATE:20010202\r\n"
            "RRULE:FREQ=WEEKLY;INTERVAL=1;UNTIL=20010331;BYDAY=TH;WKST=MO\r\n");
}

TEST(IcsTimeZone, RepeatingAppointmentsKeepTheirLocalTimes) {
  const Bytes weekly = repeatBlock(2, datebookDate(2001, 3, 31), 1, 0x10, 1);
  const std::vector<std::string> zoned = {"--timezone", "Europe/Berlin"};
  // A repeating event in a zone keeps its local times with the zone, so
  // that it stays at 09:00 in summer; UNTIL is then in UTC.
  DatebookRecord weeklyWithException = repeating(weekly);
  weeklyWithException.exceptions =
      std::vector<uint16_t>{datebookDate(2001, 3, 29)};
  EXPECT_EQ(eventBody(weeklyWithException, zoned),
            "DTSTART;TZID=Europe/Berlin:20010201T090000\r\n"
            "DTEND;TZID=Europe/Berlin:20010201T100000\r\n"
            "RRULE:FREQ=WEEKLY;INTERVAL=1;UNTIL=20010331T215959Z;BYDAY=TH;"
            "WKST=MO\r\nEXDATE;TZID=Europe/Berlin:20010329T090000\r\n");
}

TEST(IcsDatebook, ExceptionsAtTheStartTime) {
  DatebookRecord r = repeating(repeatBlock(1, kDatebookNoDate, 1));
  r.exceptions =
      std::vector<uint16_t>{datebookDate(2001, 2, 3), datebookDate(2001, 2, 5)};
  EXPECT_EQ(eventBody(r),
            "DTSTART:20010201T090000\r\nDTEND:20010201T100000\r\n"
            "RRULE:FREQ=DAILY;INTERVAL=1\r\n"
            "EXDATE:20010203T090000\r\nEXDATE:20010205T090000\r\n");
  EXPECT_EQ(eventBody(r.times(0xFF, 0xFF, 0xFF, 0xFF)),
            "DTSTART;VALUE=DATE:20010201\r\nDTEND;VALUE=DATE:20010202\r\n"
            "RRULE:FREQ=DAILY;INTERVAL=1\r\n"
            "EXDATE;VALUE=DATE:20010203\r\nEXDATE;VALUE=DATE:20010205\r\n");
}

TEST(IcsDatebook, AlarmsInEachUnit) {
  const struct {
    Bytes alarm;
    std::string trigger;
  } cases[] = {{{15, 0}, "-PT15M"},
               {{2, 1}, "-PT2H"},
               {{1, 2}, "-P1D"},
               {{0, 0}, "-PT0M"}};
  for (const auto& c : cases) {
    DatebookRecord r = DatebookRecord().describe("Dentist");
    r.alarm = true;
    r.alarmBytes = c.alarm;
    EXPECT_EQ(eventBody(r),
              "DTSTART:20010201T090000\r\nDTEND:20010201T100000\r\n"
              "SUMMARY:Dentist\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n"
              "DESCRIPTION:Dentist\r\nTRIGGER:" +
                  c.trigger + "\r\nEND:VALARM\r\n");
  }
  DatebookRecord none;
  none.alarm = true;
  none.alarmBytes = {0xFF, 0};  // advance -1: no alarm
  EXPECT_EQ(eventBody(none),
            "DTSTART:20010201T090000\r\nDTEND:20010201T100000\r\n");
}

TEST(IcsDatebook, SecretAndDeletedRecords) {
  PdbFixture db = calendarOf({});
  db.addRecord(DatebookRecord().build(), 0x10, 1);
  db.addRecord(DatebookRecord().build(), 0x80, 2);
  const std::string plain = exportCalendar(db).out;
  const std::string all = exportCalendar(db, {"--deleted"}).out;
  EXPECT_NE(plain.find("CLASS:PRIVATE\r\n"), std::string::npos);
  EXPECT_EQ(plain.find("X-PALM-DELETED"), std::string::npos);
  EXPECT_EQ(plain.find("-000002@"), std::string::npos);
  EXPECT_NE(all.find("-000002@quorvex\r\n"), std::string::npos);
  EXPECT_NE(all.find("X-PALM-DELETED:TRUE\r\nEND:VEVENT\r\n"),
            std::string::npos);
}

DatebookRecord undated() {
  DatebookRecord r;
  r.date = kDatebookNoDate;
  return r;
}

TEST(IcsDatebook, ImpossibleAppointmentsAreReported) {
  const struct {
    DatebookRecord record;
    std::string body;  // empty: the record is left out
    std::string problem;
  } cases[] = {
      {undated(), "", "has no date; left out"},
      {DatebookRecord().on(2001, 13, 1), "",
       "date 2001-13-01 is no date; left out"},
      {DatebookRecord().on(2001, 0, 1), "",
       "date 2001-00-01 is no date; left out"},
      {DatebookRecord().on(2001, 2, 30), "",
       "date 2001-02-30 is no date; left out"},
      {DatebookRecord().times(24, 0, 25, 0),
       "DTSTART;VALUE=DATE:20010201\r\nDTEND;VALUE=DATE:20010202\r\n",
       "time 24:00-25:00 is no time of day; exported as an all-day event"},
      {DatebookRecord().times(9, 60, 10, 0),
       "DTSTART;VALUE=DATE:20010201\r\nDTEND;VALUE=DATE:20010202\r\n",
       "time 09:60-10:00 is no time of day; exported as an all-day event"},
      {DatebookRecord().times(14, 0, 13, 0), "DTSTART:20010201T140000\r\n",
       "ends before it starts; exported without an end"},
      {repeating(repeatBlock(1, datebookDate(2001, 13, 40), 1)),
       "DTSTART:20010201T090000\r\nDTEND:20010201T100000\r\n"
       "RRULE:FREQ=DAILY;INTERVAL=1\r\n",
       "repeat end 2001-13-08 is no date; repeats without end"},
      {repeating(repeatBlock(1, datebookDate(2001, 1, 31), 1)),
       "DTSTART:20010201T090000\r\nDTEND:20010201T100000\r\n",
       "repeat ends before its first date; exported once, without it"},
      {repeating(repeatBlock(9, kDatebookNoDate, 1)),
       "DTSTART:20010201T090000\r\nDTEND:20010201T100000\r\n",
       "repeat type 9 is unknown; exported once, without its repeat"},
  };
  for (const auto& c : cases) {
    const CalendarExport e = exportCalendar(calendarOf(
        {DatebookRecord().describe("ok").build(), c.record.build()}));
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.err, "quorvex-export: db.pdb: record 1: " + c.problem + "\n");
    const std::string second = e.out.substr(e.out.rfind("BEGIN:VEVENT"));
    if (c.body.empty()) {
      EXPECT_EQ(e.out.find("BEGIN:VEVENT"), e.out.rfind("BEGIN:VEVENT"))
          << c.problem;
      EXPECT_NE(second.find("SUMMARY:ok"), std::string::npos);
    } else {
      EXPECT_EQ(second, "BEGIN:VEVENT\r\n" + std::string(kIdentity) + c.body +
                            "END:VEVENT\r\n" + kFrameEnd)
          << c.problem;
    }
  }
}

}  // namespace
