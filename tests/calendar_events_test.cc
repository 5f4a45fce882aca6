// Calendar databases of Palm OS 5: the records a Z22 wrote and records
// made by the fixture writer, as iCalendar and JSON, with the time zones
// the records carry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/calendar_export.h"
#include "tests/calendar_records.h"
#include "tests/json_facts.h"
#include "tests/run_binary.h"
#include "tests/z22_calendar_records.h"

namespace {

// Both tests that compare a whole calendar put this in front of their expected text, so a change
// of the calendar's header lines is made here once.
const char kFrameStart[] =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//quorvex//quorvex-export//"
    "EN\r\nCALSCALE:GREGORIAN\r\n";

// The VTIMEZONE of a zone of the system's zone database, whose lines come
// from that database, cut out of the calendar; its first lines in *head.
std::string withoutDatabaseZone(const std::string& calendar,
                                std::string* head) {
  // Only the first VTIMEZONE is cut out. A calendar with several zones keeps the later ones, which
  // DistinctZonesOfOneDatabase relies on to look at them.
  const size_t from = calendar.find("BEGIN:VTIMEZONE\r\n");
  // Without a zone *head stays as the caller set it. The callers pass an empty string, so their
  // comparison with the expected first lines then fails.
  if (from == std::string::npos) return calendar;
  const std::string end = "END:VTIMEZONE\r\n";
  const size_t to = calendar.find(end, from) + end.size();
  // 17 is the length of "BEGIN:VTIMEZONE\r\n", so the search starts on the second line and stops
  // after its line end. *head thus gets two lines, BEGIN and TZID, which do not depend on the
  // version of the zone database.
  const size_t tzidEnd = calendar.find("\r\n", from + 17) + 2;
  *head = calendar.substr(from, tzidEnd - from);
  // The text before and after the zone is joined with no gap, so the rest can be compared as one
  // continuous calendar.
  return calendar.substr(0, from) + calendar.substr(to);
}

// Runs the export as JSON and parses its output. It demands an empty error stream as well as
// status 0, so a record that makes the program print a message fails the calling test. The checks
// are EXPECTs: after a failure the facts are still returned and the caller goes on.
JsonFacts exportJson(const PdbFixture& db) {
  const RunResult r = exportDb(db, {"-f", "json"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const JsonFacts facts = parseJson(r.out);
  EXPECT_TRUE(facts.parsed) << facts.error << "\n" << r.out;
  return facts;
}

// Every field of the Z22's records as the device showed them.
TEST(CalendarEvents, Z22RecordsAsJson) {
  const JsonFacts j = exportJson(z22CalendarDb());
  // The paths below start with record indexes 0 to 11, so with another count the lookups would
  // only add misleading failures; ASSERT ends the test here.
  ASSERT_EQ(j.count("records"), 12);
  // Each path is relative to "records." and starts with the record's index from 0. Values are
  // compared in their JSON form: strings go through quoted(), while numbers, true, false, null and
  // [] stand bare. An empty location is therefore quoted(""), which differs from null.
  const struct {
    std::string path;
    std::string value;
  } facts[] = {
      {"0.date", quoted("2026-11-10")},
      {"0.start", quoted("08:00")},
      {"0.end", quoted("09:00")},
      {"0.description", quoted("Daily")},
      {"0.note", quoted("This is a test")},
      {"0.location", quoted("")},
      {"0.alarm.advance", "5"},
      {"0.alarm.unit", quoted("minutes")},
      {"0.repeat.type", quoted("daily")},
      {"0.repeat.frequency", "1"},
      {"0.repeat.end", quoted("2026-12-31")},
      {"0.untimed", "false"},
      {"0.untimedMarker", "false"},
      {"0.blocks", "[]"},
      {"1.repeat.frequency", "2"},
      {"1.exceptions.0", quoted("2026-12-29")},
      {"1.exceptions.1", quoted("2026-11-13")},
      {"1.note", quoted("One off note test")},
      {"2.repeat.type", quoted("monthly-by-day")},
      {"2.repeat.week", quoted("last")},
      {"2.repeat.weekday", quoted("friday")},
      {"2.repeat.end", quoted("2027-12-31")},
      {"3.repeat.type", quoted("weekly")},
      {"3.repeat.weekdays.0", quoted("monday")},
      {"3.repeat.startOfWeek", quoted("sunday")},
      {"3.repeat.end", "null"},
      {"3.exceptions.0", quoted("2027-01-04")},
      {"4.repeat.type", quoted("yearly")},
      {"4.date", quoted("2026-12-25")},
      {"5.repeat.week", quoted("second")},
      {"5.repeat.weekday", quoted("tuesday")},
      {"6.repeat.type", quoted("monthly-by-date")},
      {"6.date", quoted("2026-11-15")},
      {"7.date", quoted("2026-12-29")},
      {"7.description", quoted("Every 2 days")},
      {"7.note", quoted("One off note test")},
      {"7.location", quoted("internet")},
      {"7.alarm.advance", "5"},
      {"7.repeat", "null"},
      {"8.untimed", "true"},
      {"8.untimedMarker", "true"},
      {"8.date", quoted("2026-12-28")},
      {"8.timeZone", "null"},
      {"8.blocks.0.tag", quoted("Bd01")},
      {"8.blocks.0.length", "4"},
      {"8.blocks.0.data", quoted("AAEAAA==")},
      {"9.description", quoted(" time zone test")},
      {"9.location", quoted("home")},
      {"9.start", quoted("16:00")},
      {"9.timeZone.name", quoted("Chicago")},
      {"9.timeZone.offsetMinutes", "-360"},
      {"9.timeZone.daylight.shiftMinutes", "60"},
      {"9.timeZone.daylight.start.month", "4"},
      {"9.timeZone.daylight.start.week", quoted("first")},
      {"9.timeZone.daylight.start.weekday", quoted("sunday")},
      {"9.timeZone.daylight.start.hour", "2"},
      {"9.timeZone.daylight.end.month", "10"},
      {"9.timeZone.daylight.end.week", quoted("last")},
      {"9.timeZone.daylight.end.hour", "2"},
      {"9.timeZone.country", "23"},
      {"9.timeZone.flags", "128"},
      {"9.blocks.0.tag", quoted("Bd00")},
      {"9.blocks.0.length", "22"},
      {"9.trailingBytes", "0"},
      {"10.untimed", "false"},  // "all day" is timed over the day's hours
      {"10.start", quoted("08:00")},
      {"10.end", quoted("18:00")},
      {"11.description", quoted("Something in a different category")},
      {"11.location", quoted("Office")},
      {"11.alarm.advance", "7"},
      {"11.category.name", quoted("Business")},
  };
  // The path is printed on failure, since the line number is the same for all the rows of the
  // table.
  for (const auto& f : facts) {
    EXPECT_EQ(j["records." + f.path], f.value) << f.path;
  }
}

TEST(CalendarEvents, Z22RecordsAsIcalendar) {
  const CalendarExport e = exportCalendar(z22CalendarDb());
  EXPECT_EQ(e.status, 0);
  EXPECT_EQ(e.err, "");
  std::string zone;
  // The zone's rule lines would change with the installed zone database, so they are taken out
  // before the exact comparison and only the zone's name is checked.
  const std::string out = withoutDatabaseZone(e.out, &zone);
  // Chicago's rules of the device, first Sunday of April to the last
  // Sunday of October, are the zone database's from 1987 to 2006.
  EXPECT_EQ(zone, "BEGIN:VTIMEZONE\r\nTZID:America/Chicago\r\n");
  // Events without a zone have local times with neither Z nor TZID, and their UNTIL is 23:59:59 of
  // the last day, also local. A repeat without an end, such as the weekly one, has no UNTIL. The
  // untimed event of 28 December ends on the 29th because DTEND is exclusive in iCalendar. The
  // number at the end of a UID is hexadecimal, so the tenth event has 00000A.
  EXPECT_EQ(
      out,
      std::string(kFrameStart) +
          "BEGIN:VEVENT\r\n"
          "UID:palm-PDat-E70CBE20-000001@quorvex\r\n"
          "DTSTAMP:20261120T183000Z\r\n"
          "DTSTART:20261110T080000\r\n"
          "DTEND:20261110T090000\r\n"
          "RRULE:FREQ=DAILY;INTERVAL=1;UNTIL=20261231T235959\r\n"
          "SUMMARY:Daily\r\n"
          "DESCRIPTION:This is a test\r\n"
          "BEGIN:VALARM\r\n"
          "ACTION:DISPLAY\r\n"
          "DESCRIPTION:Daily\r\n"
          "TRIGGER:-PT5M\r\n"
          "END:VALARM\r\n"
          "END:VEVENT\r\n"
          "BEGIN:VEVENT\r\n"
          "UID:palm-PDat-E70CBE20-000002@quorvex\r\n"
          "DTSTAMP:20261120T183000Z\r\n"
          "DTSTART:20261111T120000\r\n"
          "DTEND:20261111T130000\r\n"
          "RRULE:FREQ=DAILY;INTERVAL=2;UNTIL=20261231T235959\r\n"
          "EXDATE:20261229T120000\r\n"
          "EXDATE:20261113T120000\r\n"
          "SUMMARY:Every 2 days\r\n"
          "DESCRIPTION:One off note test\r\n"
          "END:VEVENT\r\n"
          "BEGIN:VEVENT\r\n"
          "UID:palm-PDat-E70CBE20-000003@quorvex\r\n"
          "DTSTAMP:20261120T183000Z\r\n"
          "DTSTART:20261127T070000\r\n"
          "DTEND:20261127T080000\r\n"
          "RRULE:FREQ=MONTHLY;INTERVAL=1;UNTIL=20271231T235959;BYDAY=-1FR\r\n"
          "SUMMARY:Montly last fri\r\n"
          "END:VEVENT\r\n"
          "BEGIN:VEVENT\r\n"
          "UID:palm-PDat-E70CBE20-000004@quorvex\r\n"
          "DTSTAMP:20261120T183000Z\r\n"
          "DTSTART:20261109T100000\r\n"
          "DTEND:20261109T110000\r\n"
          "RRULE:FREQ=WEEKLY;INTERVAL=1;BYDAY=MO;WKST=SU\r\n"
          "EXDATE:20270104T100000\r\n"
          "SUMMARY:Weekly\r\n"
          "END:VEVENT\r\n"
          "BEGIN:VEVENT\r\n"
          "UID:palm-PDat-E70CBE20-000005@quorvex\r\n"
          "DTSTAMP:20261120T183000Z\r\n"
          "DTSTART:20261225T100000\r\n"
          "DTEND:20261225T110000\r\n"
          "RRULE:FREQ=YEARLY;INTERVAL=1\r\n"
          "SUMMARY:Yearly\r\n"
          "END:VEVENT\r\n"
          "BEGIN:VEVENT\r\n"
          "UID:palm-PDat-E70CBE20-000006@quorvex\r\n"
          "DTSTAMP:20261120T183000Z\r\n"
          "DTSTART:20261208T130000\r\n"
          "DTEND:20261208T140000\r\n"
          "RRULE:FREQ=MONTHLY;INTERVAL=1;BYDAY=2TU\r\n"
          "SUMMARY:Monthly 2nd Tues\r\n"
          "END:VEVENT\r\n"
          "BEGIN:VEVENT\r\n"
          "UID:palm-PDat-E70CBE20-000007@quorvex\r\n"
          "DTSTAMP:20261120T183000Z\r\n"
          "DTSTART:20261115T150000\r\n"
          "DTEND:20261115T160000\r\n"
          "RRULE:FREQ=MONTHLY;INTERVAL=1\r\n"
          "SUMMARY:Montly\r\n"
          "END:VEVENT\r\n"
          "BEGIN:VEVENT\r\n"
          "UID:palm-PDat-E70CBE20-000008@quorvex\r\n"
          "DTSTAMP:20261120T183000Z\r\n"
          "DTSTART:20261229T120000\r\n"
          "DTEND:20261229T130000\r\n"
          "SUMMARY:Every 2 days\r\n"
          "DESCRIPTION:One off note test\r\n"
          "LOCATION:internet\r\n"
          "BEGIN:VALARM\r\n"
          "ACTION:DISPLAY\r\n"
          "DESCRIPTION:Every 2 days\r\n"
          "TRIGGER:-PT5M\r\n"
          "END:VALARM\r\n"
          "END:VEVENT\r\n"
          "BEGIN:VEVENT\r\n"
          "UID:palm-PDat-E70CBE20-000009@quorvex\r\n"
          "DTSTAMP:20261120T183000Z\r\n"
          "DTSTART;VALUE=DATE:20261228\r\n"
          "DTEND;VALUE=DATE:20261229\r\n"
          "SUMMARY:No time\r\n"
          "END:VEVENT\r\n"
          "BEGIN:VEVENT\r\n"
          "UID:palm-PDat-E70CBE20-00000A@quorvex\r\n"
          "DTSTAMP:20261120T183000Z\r\n"
          "DTSTART;TZID=America/Chicago:20261231T160000\r\n"
          "DTEND;TZID=America/Chicago:20261231T170000\r\n"
          "SUMMARY: time zone test\r\n"
          "LOCATION:home\r\n"
          "END:VEVENT\r\n"
          "BEGIN:VEVENT\r\n"
          "UID:palm-PDat-E70CBE20-00000B@quorvex\r\n"
          "DTSTAMP:20261120T183000Z\r\n"
          "DTSTART:20270101T080000\r\n"
          "DTEND:20270101T180000\r\n"
          "SUMMARY:Daylong\r\n"
          "END:VEVENT\r\n"
          "BEGIN:VEVENT\r\n"
          "UID:palm-PDat-E70CBE20-00000C@quorvex\r\n"
          "DTSTAMP:20261120T183000Z\r\n"
          "DTSTART:20270102T110000\r\n"
          "DTEND:20270102T120000\r\n"
          "SUMMARY:Something in a different category\r\n"
          "LOCATION:Office\r\n"
          "CATEGORIES:Business\r\n"
          "BEGIN:VALARM\r\n"
          "ACTION:DISPLAY\r\n"
          "DESCRIPTION:Something in a different category\r\n"
          "TRIGGER:-PT7M\r\n"
          "END:VALARM\r\n"
          "END:VEVENT\r\n"
          "END:VCALENDAR\r\n");
}

// Builds a calendar database around the given records, in their order, with everything that
// reaches the UIDs and DTSTAMPs fixed, so that the expected text can be written out in full.
PdbFixture calendarOf(const std::vector<Bytes>& records) {
  PdbFixture db = calendarDb();
  // The creation time goes into each UID: 2001-01-02 03:04:05 is 3061249445 in Palm time, or
  // B676F5A5. The modification time becomes DTSTAMP, here 20010203T040506Z. Changing either one
  // changes the expected text of ZoneMadeFromTheRecordsRules.
  db.createTime = palmTimeOf(2001, 1, 2, 3, 4, 5);
  db.modifyTime = palmTimeOf(2001, 2, 3, 4, 5, 6);
  // Unique IDs count from 1, while the program's messages and the JSON paths count records from 0:
  // record 0 has the UID ending in 000001.
  uint32_t uid = 1;
  for (const Bytes& r : records) db.addRecord(r, 0, uid++);
  return db;
}

// A one-hour meeting on Monday, 2 July 2001, whose only block is the given zone. The date lies in
// summer, within the daylight time of the zones here that have one. An empty {} as argument gives
// the default ZoneBlock, which is Berlin with an offset of 60 minutes.
CalendarRecord inZone(const ZoneBlock& zone) {
  CalendarRecord r;
  r.appointment.times(9, 0, 10, 0).on(2001, 7, 2).describe("Meeting");
  r.blocks = {zone.build()};
  return r;
}

// The lines of the events only.
std::string eventLines(const std::string& calendar) {
  // Takes from each event what follows its DTSTAMP line, up to END:VEVENT, and so leaves out the
  // UID and the stamp. Zones are passed over because a VTIMEZONE has no DTSTAMP here.
  std::string lines;
  size_t at = 0;
  while ((at = calendar.find("DTSTAMP:", at)) != std::string::npos) {
    const size_t from = calendar.find("\r\n", at) + 2;
    const size_t to = calendar.find("END:VEVENT\r\n", from);
    lines += calendar.substr(from, to - from);
    // The next search goes on from the end of this event, so each event is taken once and in the
    // order of the calendar.
    at = to;
  }
  return lines;
}

// The record holds the name Berlin and its rules; both agree with the database's zone, so the
// event refers to Europe/Berlin.
TEST(CalendarZones, ZoneOfTheDatabaseByNameAndRules) {
  const CalendarExport e = exportCalendar(calendarOf({inZone({}).build()}));
  EXPECT_EQ(e.problems, "");
  std::string zone;
  const std::string out = withoutDatabaseZone(e.out, &zone);
  EXPECT_EQ(zone, "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\n");
  EXPECT_EQ(eventLines(out),
            "DTSTART;TZID=Europe/Berlin:20010702T090000\r\n"
            "DTEND;TZID=Europe/Berlin:20010702T100000\r\n"
            "SUMMARY:Meeting\r\n");
}

// A zone the database does not have: a VTIMEZONE of the record's own
// rules, and the repeat's end in UTC by those rules.
TEST(CalendarZones, ZoneMadeFromTheRecordsRules) {
  // The offset of -150 minutes is -02:30. The default shift of 60 minutes makes daylight time -90
  // minutes, or -01:30, which is why the two offsets swap places between STANDARD and DAYLIGHT in
  // the expected text.
  ZoneBlock atlantis;
  atlantis.name = "Atlantis";
  atlantis.offsetMinutes = -150;
  // The order is hour, weekday, week, month. Weekday and week count from 0, so {2, 0, 1, 3} gives
  // BYDAY=2SU and BYMONTH=3 at 02:00.
  atlantis.start = {2, 0, 1, 3};  // the second Sunday of March
  atlantis.end = {2, 0, 0, 11};   // the first Sunday of November
  CalendarRecord weekly = inZone(atlantis);
  weekly.appointment.repeat = true;
  // The repeat as stored bytes, with the end date high byte first between them. In the expected
  // RRULE the 2 becomes FREQ=WEEKLY, the 1 after the date INTERVAL=1 and the bit 0x02 BYDAY=MO, as
  // bit 0 stands for Sunday.
  Bytes rule = {2, 0};
  appendBE16(rule, datebookDate(2001, 12, 31));
  weekly.appointment.repeatBytes = rule + Bytes{1, 0x02, 0, 0};
  // 9 July 2001 is the Monday after the first meeting. The record stores only the date; EXDATE
  // adds the start time and the zone, since it has to match the start of the occurrence it
  // removes.
  weekly.appointment.exceptions =
      std::vector<uint16_t>{datebookDate(2001, 7, 9)};
  weekly.location = "Harbour";
  const CalendarExport e = exportCalendar(calendarOf({weekly.build()}));
  EXPECT_EQ(e.problems, "");
  // The repeat lasts to the end of 31 December in the record's zone. Standard time holds then, so
  // 23:59:59 at -02:30 is 02:29:59 UTC on 1 January 2002, the expected UNTIL. The DTSTART of each
  // rule is its first date in 1970: 8 March was the second Sunday, 1 November the first.
  EXPECT_EQ(e.out,
            std::string(kFrameStart) +
                "BEGIN:VTIMEZONE\r\nTZID:Atlantis\r\n"
                "BEGIN:STANDARD\r\nDTSTART:19701101T020000\r\n"
                "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\n"
                "TZOFFSETFROM:-0130\r\nTZOFFSETTO:-0230\r\nEND:STANDARD\r\n"
                "BEGIN:DAYLIGHT\r\nDTSTART:19700308T020000\r\n"
                "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\n"
                "TZOFFSETFROM:-0230\r\nTZOFFSETTO:-0130\r\nEND:DAYLIGHT\r\n"
                "END:VTIMEZONE\r\n"
                "BEGIN:VEVENT\r\nUID:palm-PDat-B676F5A5-000001@quorvex\r\n"
                "DTSTAMP:20010203T040506Z\r\n"
                "DTSTART;TZID=Atlantis:20010702T090000\r\n"
                "DTEND;TZID=Atlantis:20010702T100000\r\n"
                "RRULE:FREQ=WEEKLY;INTERVAL=1;UNTIL=20020101T022959Z;BYDAY=MO;"
                "WKST=SU\r\n"
                "EXDATE;TZID=Atlantis:20010709T090000\r\n"
                "SUMMARY:Meeting\r\nLOCATION:Harbour\r\nEND:VEVENT\r\n"
                "END:VCALENDAR\r\n");
}

// Each distinct zone once; a name the database has with other rules, a
// zone without daylight time or name, one name with two sets of rules.
TEST(CalendarZones, DistinctZonesOfOneDatabase) {
  // Keeps the name Berlin but moves the offset to -300 minutes. As the rules no longer agree with
  // the database's zone, it is written under the record's own name, TZID:Berlin.
  ZoneBlock otherBerlin;
  otherBerlin.offsetMinutes = -300;
  ZoneBlock unnamed;
  // Without a name the TZID is made from the offset: 330 minutes give UTC+05:30.
  unnamed.name = "";
  unnamed.offsetMinutes = 330;
  unnamed.shiftMinutes = 0;
  ZoneBlock atlantis;
  atlantis.name = "Atlantis";
  // Copies the name and rules of atlantis and differs only in its offset, 0 instead of the default
  // 60, so it needs a TZID of its own: "Atlantis (2)".
  ZoneBlock otherAtlantis = atlantis;
  otherAtlantis.offsetMinutes = 0;
  const CalendarExport e = exportCalendar(
      calendarOf({inZone({}).build(), inZone(otherBerlin).build(),
                  inZone({}).build(), inZone(unnamed).build(),
                  inZone(atlantis).build(), inZone(otherAtlantis).build()}));
  EXPECT_EQ(e.problems, "");
  std::string zone;
  const std::string out = withoutDatabaseZone(e.out, &zone);
  EXPECT_EQ(zone, "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\n");
  std::string tzids;
  // The colon limits the search to the VTIMEZONE definitions, as events refer to a zone with
  // "TZID=".
  for (size_t at = out.find("TZID:"); at != std::string::npos;
       at = out.find("TZID:", at + 1)) {
    tzids += out.substr(at, out.find("\r\n", at) - at) + "\n";
  }
  // The zones appear in the order of their first use. The third record repeats the first one's
  // Berlin and adds nothing, so six records give five zones, one of them already cut out above.
  EXPECT_EQ(tzids,
            "TZID:Berlin\nTZID:UTC+05:30\nTZID:Atlantis\nTZID:Atlantis (2)\n");
  // With no daylight shift there is a single STANDARD part without an RRULE, whose two offsets are
  // equal.
  EXPECT_NE(out.find("TZID:UTC+05:30\r\nBEGIN:STANDARD\r\n"
                     "DTSTART:19700101T000000\r\nTZOFFSETFROM:+0530\r\n"
                     "TZOFFSETTO:+0530\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"),
            std::string::npos)
      << out;
  // The event has to refer to the renamed zone; under plain Atlantis it would get the other
  // record's offset.
  EXPECT_NE(out.find("DTSTART;TZID=Atlantis (2):20010702T090000"),
            std::string::npos)
      << out;
}

TEST(CalendarZones, UntimedEventsAndCutZonesStayWithoutZone) {
  CalendarRecord untimed = inZone({});
  // 0xFF in all the time bytes marks an event without time. It becomes a pure date and drops its
  // zone, although the zone itself is whole, and this is not reported as a problem.
  untimed.appointment.times(0xFF, 0xFF, 0xFF, 0xFF);
  CalendarRecord shortZone;
  shortZone.appointment.describe("Short");
  // Here the block is complete but its three bytes of data are too few for a zone. In the third
  // record the data is long enough, but the record itself ends three bytes early.
  shortZone.blocks = {calendarBlock("Bd00", Bytes{0xFE, 0x98, 2})};
  const Bytes cut = inZone({}).build();
  const CalendarExport e = exportCalendar(calendarOf(
      {untimed.build(), shortZone.build(), Bytes(cut.begin(), cut.end() - 3)}));
  // Records count from 0, so the untimed record 0 is absent and the two cut ones are 1 and 2.
  EXPECT_EQ(e.problems,
            "record 1: time zone is cut short; exported without it\n"
            "record 2: time zone is cut short; exported without it\n");
  // A cut zone costs the event only its TZID: both events keep their times, now local. The second
  // one uses the default date of CalendarRecord, 1 February 2001.
  EXPECT_EQ(eventLines(e.out),
            "DTSTART;VALUE=DATE:20010702\r\nDTEND;VALUE=DATE:20010703\r\n"
            "SUMMARY:Meeting\r\n"
            "DTSTART:20010201T090000\r\nDTEND:20010201T100000\r\n"
            "SUMMARY:Short\r\n"
            "DTSTART:20010702T090000\r\nDTEND:20010702T100000\r\n"
            "SUMMARY:Meeting\r\n");
}

TEST(CalendarEvents, BlocksAsJson) {
  CalendarRecord r;
  r.appointment.describe("Blocks");
  // One byte, 0xE9, and not UTF-8: exportJson passes no --charset, unlike exportCalendar. The JSON
  // has to hold the letter as the UTF-8 bytes C3 A9.
  r.location = "Caf\xE9";
  // A block with a readable tag, one with an unprintable tag and no data, and two stray bytes. The
  // last are too few for a block and are counted as trailingBytes.
  r.blocks = {calendarBlock("Xy12", Bytes{1, 2, 3}),
              calendarBlock("\x01\x02\x03\x04", Bytes{}), Bytes{0x42, 0x64}};
  // The block announces 30 bytes of data but is cut to 12 bytes in all. The JSON keeps the
  // announced length, 30, and sets "cut" to true.
  Bytes cut = calendarBlock("Bd00", Bytes(30, 0));
  cut.resize(12);
  CalendarRecord cutZone;
  cutZone.blocks = {cut};
  // exportJson expects an empty error stream, so the cut zone of the last record must show in the
  // JSON alone, while the iCalendar export reports such a zone.
  const JsonFacts j =
      exportJson(calendarOf({r.build(), inZone({}).build(), cutZone.build()}));
  EXPECT_EQ(j["records.0.location"], quoted("Caf\xC3\xA9"));
  EXPECT_EQ(j["records.0.blocks.0.tag"], quoted("Xy12"));
  EXPECT_EQ(j["records.0.blocks.0.data"], quoted("AQID"));
  // A tag that is not printable is written as the hexadecimal number of its four bytes.
  EXPECT_EQ(j["records.0.blocks.1.tag"], quoted("0x01020304"));
  EXPECT_EQ(j["records.0.blocks.1.length"], "0");
  EXPECT_EQ(j["records.0.trailingBytes"], "2");
  EXPECT_EQ(j["records.0.timeZone"], "null");
  EXPECT_EQ(j["records.1.timeZone.name"], quoted("Berlin"));
  EXPECT_EQ(j["records.1.timeZone.offsetMinutes"], "60");
  EXPECT_EQ(j["records.1.timeZone.daylight.start.month"], "3");
  EXPECT_EQ(j["records.1.timeZone.daylight.end.hour"], "3");
  EXPECT_EQ(j["records.2.blocks.0.length"], "30");
  EXPECT_EQ(j["records.2.blocks.0.cut"], "true");
  EXPECT_EQ(j["records.2.timeZone"], "null");
}

}  // namespace
