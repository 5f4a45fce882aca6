// Datebook databases as iCalendar: the events, their times floating or in
// a zone, repeats, exceptions, alarms, marks, and the appointments that
// cannot be real ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/ical/calendar_kinds.h"
#include "export/ical/calendar_time.h"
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

TEST(IcsDatebook, StartWithoutEndIsTimed) {
  EXPECT_EQ(eventBody(DatebookRecord().times(10, 0, 0xFF, 0xFF)),
            "DTSTART:20010201T100000\r\n");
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
  EXPECT_EQ(eventBody(DatebookRecord().times(0xFF, 0xFF, 0xFF, 0xFF), zoned),
            "DTSTART;VALUE=DATE:20010201\r\nDTEND;VALUE=DATE:20010202\r\n");
}

// The days of the changes: a time in the gap of a change to summer time
// lies as far after the change as it lies in the gap, an end never before
// its start; a time shown twice is its first occurrence.
TEST(IcsTimeZone, ClockChanges) {
  const struct {
    const char* zone;
    CivilDay day;
    uint8_t times[4];
    std::string body;
  } cases[] = {
      // Berlin: 02:00 CET to 03:00 CEST on 2021-03-28, 03:00 CEST to
      // 02:00 CET on 2021-10-31.
      {"Europe/Berlin",
       {2021, 3, 28},
       {2, 30, 3, 0},
       "DTSTART:20210328T013000Z\r\nDTEND:20210328T020000Z\r\n"},
      {"Europe/Berlin",
       {2021, 3, 28},
       {2, 0, 3, 0},
       "DTSTART:20210328T010000Z\r\nDTEND:20210328T020000Z\r\n"},
      {"Europe/Berlin",
       {2021, 3, 28},
       {1, 30, 2, 30},
       "DTSTART:20210328T003000Z\r\nDTEND:20210328T013000Z\r\n"},
      {"Europe/Berlin",
       {2021, 10, 31},
       {2, 30, 3, 30},
       "DTSTART:20211031T003000Z\r\nDTEND:20211031T023000Z\r\n"},
      {"Europe/Berlin",
       {2021, 10, 31},
       {2, 0, 2, 59},
       "DTSTART:20211031T000000Z\r\nDTEND:20211031T005900Z\r\n"},
      // New York: 02:00 EST to 03:00 EDT on 2021-03-14, 02:00 EDT to
      // 01:00 EST on 2021-11-07.
      {"America/New_York",
       {2021, 3, 14},
       {2, 30, 3, 0},
       "DTSTART:20210314T073000Z\r\nDTEND:20210314T080000Z\r\n"},
      {"America/New_York",
       {2021, 11, 7},
       {1, 30, 2, 0},
       "DTSTART:20211107T053000Z\r\nDTEND:20211107T070000Z\r\n"},
      // Lord Howe Island: half an hour, 02:00 to 02:30 on 2021-10-03 and
      // 02:00 to 01:30 on 2021-04-04.
      {"Australia/Lord_Howe",
       {2021, 10, 3},
       {2, 15, 2, 30},
       "DTSTART:20211002T154500Z\r\nDTEND:20211002T160000Z\r\n"},
      {"Australia/Lord_Howe",
       {2021, 4, 4},
       {1, 45, 2, 0},
       "DTSTART:20210403T144500Z\r\nDTEND:20210403T153000Z\r\n"},
  };
  for (const auto& c : cases) {
    const DatebookRecord single =
        DatebookRecord()
            .times(c.times[0], c.times[1], c.times[2], c.times[3])
            .on(c.day.year, c.day.month, c.day.day);
    EXPECT_EQ(eventBody(single, {"--timezone", c.zone}), c.body)
        << c.zone << " " << dayText(c.day);
  }
}

// A repeating appointment keeps its local times with the zone, which the
// reader resolves as above; where its first end would fall before its
// start, its length stands in for the end.
TEST(IcsTimeZone, ClockChangesOfRepeatingAppointments) {
  const Bytes daily = repeatBlock(1, kDatebookNoDate, 1);
  const std::vector<std::string> zoned = {"--timezone", "Europe/Berlin"};
  EXPECT_EQ(
      eventBody(repeating(daily).times(2, 30, 3, 0).on(2021, 3, 28), zoned),
      "DTSTART;TZID=Europe/Berlin:20210328T023000\r\n"
      "DURATION:PT30M\r\nRRULE:FREQ=DAILY;INTERVAL=1\r\n");
  EXPECT_EQ(
      eventBody(repeating(daily).times(2, 30, 3, 0).on(2021, 10, 31), zoned),
      "DTSTART;TZID=Europe/Berlin:20211031T023000\r\n"
      "DTEND;TZID=Europe/Berlin:20211031T030000\r\n"
      "RRULE:FREQ=DAILY;INTERVAL=1\r\n");
}

// The VTIMEZONE of a calendar whose repeating appointments start in
// firstYear.
std::string zoneDefinition(const std::string& zone, int firstYear) {
  const Bytes daily = repeatBlock(1, kDatebookNoDate, 1);
  const CalendarExport e =
      exportCalendar(calendarOf({repeating(daily).on(firstYear, 6, 1).build()}),
                     {"--timezone", zone});
  EXPECT_EQ(e.err, "") << zone;
  const size_t from = e.out.find("BEGIN:VTIMEZONE\r\n");
  const size_t to = e.out.find("END:VTIMEZONE\r\n");
  if (from == std::string::npos || to == std::string::npos) return e.out;
  return e.out.substr(from, to + 15 - from);
}

std::string observance(const char* kind, const char* start, const char* rule,
                       const char* from, const char* to, const char* name) {
  return std::string("BEGIN:") + kind + "\r\nDTSTART:" + start + "\r\n" +
         (*rule ? std::string("RRULE:FREQ=YEARLY;") + rule + "\r\n" : "") +
         "TZOFFSETFROM:" + from + "\r\nTZOFFSETTO:" + to +
         "\r\nTZNAME:" + name + "\r\nEND:" + kind + "\r\n";
}

TEST(IcsTimeZone, DefinitionIsTheCurrentRuleAndTheChangesBeforeIt) {
  const std::string berlinRule =
      observance("DAYLIGHT", "19960331T020000", "BYMONTH=3;BYDAY=-1SU", "+0100",
                 "+0200", "CEST") +
      observance("STANDARD", "19961027T030000", "BYMONTH=10;BYDAY=-1SU",
                 "+0200", "+0100", "CET");
  const struct {
    std::string zone;
    int firstYear;
    std::string observances;
  } cases[] = {
      {"UTC", 2001,
       observance("STANDARD", "19700101T000000", "", "+0000", "+0000", "UTC")},
      // The rule of today since 1996: a calendar of later years needs
      // nothing else.
      {"Europe/Berlin", 2001, berlinRule},
      // Before 1996 summer time ended in September: each change from the
      // one in force on the calendar's first day.
      {"Europe/Berlin", 1995,
       observance("STANDARD", "19940925T030000", "", "+0200", "+0100", "CET") +
           observance("DAYLIGHT", "19950326T020000", "", "+0100", "+0200",
                      "CEST") +
           observance("STANDARD", "19950924T030000", "", "+0200", "+0100",
                      "CET") +
           berlinRule},
      {"America/New_York", 2021,
       observance("DAYLIGHT", "20070311T020000", "BYMONTH=3;BYDAY=2SU", "-0500",
                  "-0400", "EDT") +
           observance("STANDARD", "20071104T020000", "BYMONTH=11;BYDAY=1SU",
                      "-0400", "-0500", "EST")},
      // Half an hour of summer time, from October to April.
      {"Australia/Lord_Howe", 2021,
       observance("DAYLIGHT", "20081005T020000", "BYMONTH=10;BYDAY=1SU",
                  "+1030", "+1100", "+11") +
           observance("STANDARD", "20080406T020000", "BYMONTH=4;BYDAY=1SU",
                      "+1100", "+1030", "+1030")},
      // Summer time from 26:00 of the fourth Thursday of March: a Friday,
      // the 23rd to the 29th.
      {"Asia/Jerusalem", 2021,
       observance("DAYLIGHT", "20130329T020000",
                  "BYMONTH=3;BYDAY=FR;BYMONTHDAY=23,24,25,26,27,28,29", "+0200",
                  "+0300", "IDT") +
           observance("STANDARD", "20131027T020000", "BYMONTH=10;BYDAY=-1SU",
                      "+0300", "+0200", "IST")},
      // A zone without summer time: its last change.
      {"Asia/Tokyo", 2001,
       observance("STANDARD", "19510909T010000", "", "+1000", "+0900", "JST")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zoneDefinition(c.zone, c.firstYear),
              "BEGIN:VTIMEZONE\r\nTZID:" + c.zone + "\r\n" + c.observances +
                  "END:VTIMEZONE\r\n")
        << c.zone << " " << c.firstYear;
  }
}

TEST(IcsTimeZone, LeapSecondsStayOutOfCalendarTimes) {
  // The right/ zones count leap seconds in their times; the onsets are
  // the same wall-clock times as in the zone without them.
  const std::string definition = zoneDefinition("right/Europe/Berlin", 2021);
  EXPECT_NE(definition.find(observance("DAYLIGHT", "20210328T020000", "",
                                       "+0100", "+0200", "CEST")),
            std::string::npos)
      << definition;
  EXPECT_EQ(eventBody(DatebookRecord().times(12, 0, 13, 0).on(2021, 7, 1),
                      {"--timezone", "right/Europe/Berlin"}),
            "DTSTART:20210701T100000Z\r\nDTEND:20210701T110000Z\r\n");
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

DatebookRecord withExceptions(std::vector<uint16_t> dates) {
  DatebookRecord r = repeating(repeatBlock(1, kDatebookNoDate, 1));
  r.exceptions = dates;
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
      {repeating(repeatBlock(2, kDatebookNoDate, 1, 0x00)),
       "DTSTART:20010201T090000\r\nDTEND:20010201T100000\r\n",
       "weekly repeat on no weekday; exported once, without its repeat"},
      // Only all four bytes 0xFF mean no time, and a start and no end.
      {DatebookRecord().times(0xFF, 0, 10, 0),
       "DTSTART;VALUE=DATE:20010201\r\nDTEND;VALUE=DATE:20010202\r\n",
       "time 255:00-10:00 is no time of day; exported as an all-day event"},
      {DatebookRecord().times(10, 0, 0xFF, 0),
       "DTSTART;VALUE=DATE:20010201\r\nDTEND;VALUE=DATE:20010202\r\n",
       "time 10:00-255:00 is no time of day; exported as an all-day event"},
      {withExceptions({kDatebookNoDate, datebookDate(2001, 2, 3)}),
       "DTSTART:20010201T090000\r\nDTEND:20010201T100000\r\n"
       "RRULE:FREQ=DAILY;INTERVAL=1\r\nEXDATE:20010203T090000\r\n",
       "exception 1 is marked none; left out"},
      {withExceptions({datebookDate(2001, 2, 30)}),
       "DTSTART:20010201T090000\r\nDTEND:20010201T100000\r\n"
       "RRULE:FREQ=DAILY;INTERVAL=1\r\n",
       "exception 2001-02-30 is no date; left out"},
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
      // The second record with the unique id of the first.
      EXPECT_EQ(second,
                "BEGIN:VEVENT\r\nUID:palm-date-B676F5A5-00A1B2-1@quorvex\r\n"
                "DTSTAMP:20010203T040506Z\r\n" +
                    c.body + "END:VEVENT\r\n" + kFrameEnd)
          << c.problem;
    }
  }
}

// UIDs and DTSTAMP name the same records the same way on every export.
std::vector<std::string> linesStartingWith(const std::string& out,
                                           const std::string& name) {
  std::vector<std::string> lines;
  for (size_t at = out.find(name); at != std::string::npos;
       at = out.find(name, at + 1)) {
    lines.push_back(out.substr(at, out.find("\r\n", at) - at));
  }
  return lines;
}

TEST(IcsDatebook, RecordsSharingAUniqueIdGetUidsOfTheirOwn) {
  // Desktop tools write unique id 0 for every record.
  PdbFixture db = calendarOf({});
  for (int i = 0; i < 3; ++i) db.addRecord(DatebookRecord().build(), 0, 0);
  db.addRecord(DatebookRecord().build(), 0, 5);
  const CalendarExport first = exportCalendar(db);
  const std::vector<std::string> expected = {
      "UID:palm-date-B676F5A5-000000@quorvex",
      "UID:palm-date-B676F5A5-000000-1@quorvex",
      "UID:palm-date-B676F5A5-000000-2@quorvex",
      "UID:palm-date-B676F5A5-000005@quorvex"};
  EXPECT_EQ(linesStartingWith(first.out, "UID:"), expected);
  EXPECT_EQ(exportCalendar(db).out, first.out);
}

TEST(IcsDatebook, StampIsTheNewestHeaderTimeThatIsSet) {
  const struct {
    uint32_t create, modify, backup;
    std::string stamp;
  } cases[] = {
      {palmTimeOf(2001, 1, 2, 3, 4, 5), palmTimeOf(2001, 2, 3, 4, 5, 6), 0,
       "DTSTAMP:20010203T040506Z"},
      {palmTimeOf(2001, 1, 2, 3, 4, 5), 0, palmTimeOf(2002, 1, 1, 0, 0, 0),
       "DTSTAMP:20020101T000000Z"},
      {palmTimeOf(2001, 1, 2, 3, 4, 5), 0, 0, "DTSTAMP:20010102T030405Z"},
      // No time set: a fixed stamp.
      {0, 0, 0, "DTSTAMP:19700101T000000Z"},
  };
  for (const auto& c : cases) {
    PdbFixture db = calendarOf({DatebookRecord().build()});
    db.createTime = c.create;
    db.modifyTime = c.modify;
    db.backupTime = c.backup;
    EXPECT_EQ(linesStartingWith(exportCalendar(db).out, "DTSTAMP:"),
              std::vector<std::string>{c.stamp});
  }
}

TEST(IcsDatebook, EmptyDatabaseGivesACalendarWithAComponent) {
  // Nothing to export (no record, or only records left out): the calendar
  // holds the VTIMEZONE of UTC, as a calendar needs one component.
  const std::string utc =
      "BEGIN:VTIMEZONE\r\nTZID:UTC\r\nBEGIN:STANDARD\r\n"
      "DTSTART:19700101T000000\r\nTZOFFSETFROM:+0000\r\nTZOFFSETTO:+0000\r\n"
      "TZNAME:UTC\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
  const CalendarExport empty = exportCalendar(calendarOf({}));
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.err, "");
  EXPECT_EQ(empty.out, kFrameStart + utc + kFrameEnd);
  EXPECT_EQ(exportCalendar(calendarOf({undated().build()})).out,
            kFrameStart + utc + kFrameEnd);
  // A zone's own VTIMEZONE is component enough.
  const std::string zoned =
      exportCalendar(calendarOf({}), {"--timezone", "Europe/Berlin"}).out;
  EXPECT_EQ(zoned.find("TZID:UTC"), std::string::npos);
  EXPECT_NE(zoned.find("TZID:Europe/Berlin"), std::string::npos);
}

}  // namespace
