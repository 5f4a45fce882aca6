// The Datebook converter end to end: one line of seven quoted fields per
// appointment, the date range, progress marks and damaged records.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/datebook_records.h"
#include "tests/run_binary.h"

namespace {

// The line of an appointment whose middle fields are the defaults of
// DatebookRecord except the date.
std::string line(const std::string& first, const std::string& date,
                 const std::string& note = "") {
  // Both texts go in as they are, so a caller passes the note as it should print, with a line feed
  // already written as a backslash and an n.
  return "\"" + first + "\",\"" + date +
         "\",\"09:00\",\"10:00\",\"\",\"0\",\"" + note + "\"\n";
}

std::string lineWithTimes(const std::string& first, const std::string& date,
                          const std::string& start, const std::string& end,
                          const std::string& note = "") {
  return "\"" + first + "\",\"" + date + "\",\"" + start + "\",\"" + end +
         "\",\"\",\"0\",\"" + note + "\"\n";
}

// A database of records, each with the line it should print.
struct Rows {
  // Records and expected lines grow in the same order, so one conversion and one comparison check
  // a whole table.
  PdbFixture db = datebookDb();
  std::string out;

  void add(const Bytes& record, const std::string& printed) {
    db.addRecord(record);
    out += printed;
  }
};

TEST(Datebook, WorkedExampleRecord) {
  // The bytes read 12:00 to 13:30, then date word 0xC241 and flags 0x14, which is note 0x10 plus
  // description 0x04. Eight fixed bytes, 15 for the first text and 11 for the second, each with
  // its NUL, make 34.
  const Bytes record = Bytes{0x0C, 0x00, 0x0D, 0x1E, 0xC2, 0x41, 0x14, 0x00} +
                       textz("Lunch with Bob") + textz("Bring\nbook");
  ASSERT_EQ(record.size(), 34u);
  PdbFixture db = datebookDb();
  db.addRecord(record);
  const RunResult r = convert(db, {});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "\"Lunch with Bob\",\"2001/02/01\",\"12:00\",\"13:30\",\"\",\"0\","
            "\"Bring\\nbook\"\n");

  // The fixture builder lays out the same bytes.
  EXPECT_EQ(DatebookRecord()
                .times(12, 0, 13, 30)
                .describe("Lunch with Bob")
                .withNote("Bring\nbook")
                .build(),
            record);
}

// Appointments around 2001-02-01, and one without a date.
struct Dated {
  int year, month, day;  // year 0: no date
  const char* description;
  const char* dateText;
};
// The range tests name these rows by index, so a new row belongs at the end. The order is not by
// date: the record without a date stands between two of the same day, which shows that the
// converter keeps stored order and goes on after a record it leaves out.
const Dated kDated[] = {
    {2000, 12, 31, "r0", "2000/12/31"}, {2001, 1, 1, "r1", "2001/01/01"},
    {2001, 1, 31, "r2", "2001/01/31"},  {2001, 2, 1, "r3", "2001/02/01"},
    {0, 0, 0, "r4", "1970/01/01"},      {2001, 2, 1, "r5", "2001/02/01"},
    {2001, 2, 2, "r6", "2001/02/02"},   {2002, 6, 15, "r7", "2002/06/15"},
};

PdbFixture datedDb() {
  PdbFixture db = datebookDb();
  for (const Dated& d : kDated) {
    DatebookRecord r;
    r.describe(d.description);
    // Year 0 is only a mark in the table. It must not reach datebookDate(), which would subtract
    // 1904 from it.
    if (d.year == 0) {
      r.date = kDatebookNoDate;
    } else {
      r.on(d.year, d.month, d.day);
    }
    db.addRecord(r.build());
  }
  return db;
}

std::string datedLines(const std::vector<int>& indices) {
  std::string out;
  // Indices must rise, as the converter prints records in the order they are stored.
  for (int i : indices) out += line(kDated[i].description, kDated[i].dateText);
  return out;
}

struct RangeCase {
  const char* name;
  std::vector<std::string> options;
  // Indices into kDated of the records that should be printed.
  std::vector<int> printed;
};

// Both bounds are inclusive and compare as text with the record's date written as eight digits. A
// bound of 2001 is a prefix of 20010101 and sorts before it, so as a lower bound it lets all of
// 2001 in and as an upper bound it shuts all of 2001 out. An empty bound sorts before every date,
// so an empty upper bound prints nothing.
TEST(Datebook, DateRangeTable) {
  // The byte 0xE9 has to compare as unsigned. As a negative char it would sort before the digits,
  // and the rows of 2001 would be printed along with r7.
  const std::string highByte = "2001\xE9";
  const RangeCase cases[] = {
      {"no bounds", {}, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"both bounds equal",
       {"-date1", "20010201", "-date2", "20010201"},
       {3, 5}},
      {"lower bound only", {"-date1", "20010201"}, {3, 5, 6, 7}},
      {"upper bound only", {"-date2", "20010201"}, {0, 1, 2, 3, 4, 5}},
      {"lower bound 2001 as text", {"-date1", "2001"}, {1, 2, 3, 5, 6, 7}},
      {"upper bound 2001 as text", {"-date2", "2001"}, {0, 4}},
      {"lower after upper", {"-date1", "20020101", "-date2", "20010101"}, {}},
      {"date-less record is 19700101",
       {"-date1", "19700101", "-date2", "19700101"},
       {4}},
      {"date-less record outside a range",
       {"-date1", "20000101"},
       {0, 1, 2, 3, 5, 6, 7}},
      {"lowercase letter in a bound",
       {"-date1", "2001013a", "-date2", "2001020z"},
       {3, 5, 6}},
      {"same bound in capitals",
       {"-date1", "2001013A", "-date2", "2001020Z"},
       {3, 5, 6}},
      {"bytes above 0x7F sort after digits", {"-date1", highByte}, {7}},
      {"empty lower bound", {"-date1", ""}, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"empty upper bound", {"-date2", ""}, {}},
      {"slash sorts before digits", {"-date2", "2001/02/01"}, {0, 4}},
  };
  Scratch dir;
  // One database serves all cases; only the options placed before its name change from run to run.
  dir.write("db.pdb", datedDb());
  for (const RangeCase& c : cases) {
    std::vector<std::string> args = c.options;
    args.push_back("db.pdb");
    const RunResult r = runQuorvex(dir, args);
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(r.err, "") << c.name;
    EXPECT_EQ(r.out, datedLines(c.printed)) << c.name;
  }
}

TEST(Datebook, SkippedRecordsStillCountAProgressMark) {
  const RunResult r =
      convert(datedDb(), {"-v", "-date1", "20010201", "-date2", "20010201"});
  EXPECT_EQ(r.out, datedLines({3, 5}));
  EXPECT_EQ(r.err, "\n........\n");
  // A record's mark comes before its line: four marks for r0 to r3, then the line of r3, two marks
  // for r4 and r5, the line of r5, and two marks for the rest. Only the merged stream shows this
  // order.
  EXPECT_EQ(r.merged, "\n...." + line("r3", "2001/02/01") + ".." +
                          line("r5", "2001/02/01") + "..\n");
}

TEST(Datebook, EmptyDatabaseUnderVerbose) {
  const RunResult r = convert(datebookDb(), {"-v"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  // The line feeds that open and close the progress marks are written even when there is no mark
  // between them.
  EXPECT_EQ(r.err, "\n\n");
}

struct TimeCase {
  uint8_t startHour, startMinute, endHour, endMinute;
  const char* start;
  const char* end;
};

TEST(Datebook, TimesTable) {
  // One byte of 0xFF, here the end minute or the start hour, turns both times into NONE. Other
  // values print unchecked, with at least two digits, so 254 is an ordinary number and 24:60 stays
  // as stored.
  const TimeCase cases[] = {
      {0xFF, 0xFF, 0xFF, 0xFF, "NONE", "NONE"},
      {9, 0, 10, 0xFF, "NONE", "NONE"},
      {0xFF, 30, 10, 0, "NONE", "NONE"},
      {9, 5, 10, 0, "09:05", "10:00"},
      {0, 0, 23, 59, "00:00", "23:59"},
      {100, 7, 254, 254, "100:07", "254:254"},
      {24, 60, 99, 99, "24:60", "99:99"},
  };
  Rows rows;
  for (const TimeCase& c : cases) {
    rows.add(DatebookRecord()
                 .times(c.startHour, c.startMinute, c.endHour, c.endMinute)
                 .describe("t")
                 .build(),
             lineWithTimes("t", "2001/02/01", c.start, c.end));
  }
  EXPECT_EQ(convert(rows.db, {}).out, rows.out);
}

TEST(Datebook, DatesPrintTheirFieldsAsStored) {
  struct {
    uint16_t date;
    const char* text;
  } const cases[] = {
      {datebookDate(2001, 2, 1), "2001/02/01"},
      {0x0000, "1904/00/00"},  // month and day 0 as they are
      {0xFFFE, "2031/15/30"},  // the largest fields short of "no date"
      {kDatebookNoDate, "1970/01/01"},
      {datebookDate(1999, 13, 31), "1999/13/31"},
  };
  Rows rows;
  for (const auto& c : cases) {
    DatebookRecord rec;
    rec.date = c.date;
    rows.add(rec.describe("d").build(), line("d", c.text));
  }
  EXPECT_EQ(convert(rows.db, {}).out, rows.out);
}

struct BlockCase {
  bool alarm;
  bool repeat;
  int exceptions;  // -1: no exceptions block
  // Eight fixed bytes, plus 2 for an alarm, 8 for a repeat rule, and 2 for the exception count
  // with 2 more per date. With all blocks and three dates that is 8 + 2 + 8 + 2 + 6 = 26.
  size_t descriptionOffset;
};

TEST(Datebook, BlocksBeforeTheDescriptionAreSkipped) {
  const BlockCase cases[] = {
      {false, false, -1, 8}, {true, false, -1, 10}, {false, true, -1, 16},
      {true, true, -1, 18},  {false, false, 0, 10}, {true, false, 0, 12},
      {false, true, 0, 18},  {true, true, 0, 20},   {false, false, 3, 16},
      {true, false, 3, 18},  {false, true, 3, 24},  {true, true, 3, 26},
  };
  Rows rows;
  for (const BlockCase& c : cases) {
    DatebookRecord rec;
    rec.alarm = c.alarm;
    rec.repeat = c.repeat;
    // Zero still stores a block, a count of 0 with no dates, and so moves the description by two
    // bytes; -1 leaves the field unset and stores nothing.
    if (c.exceptions >= 0) {
      rec.exceptions = std::vector<uint16_t>(c.exceptions, 0x5858);  // "XX"
    }
    const std::string description = "at " + std::to_string(c.descriptionOffset);
    const Bytes bytes = rec.describe(description).withNote("n").build();
    // The 3 stands for the description's NUL, the note's single letter and its NUL. These two
    // checks test the fixture first, so that a mismatch in the output points to the converter.
    ASSERT_EQ(bytes.size(), c.descriptionOffset + description.size() + 3);
    ASSERT_EQ(bytes[c.descriptionOffset], 'a');
    rows.add(bytes, line(description, "2001/02/01", "n"));
  }
  EXPECT_EQ(convert(rows.db, {}).out, rows.out);
}

TEST(Datebook, NoteAndDescriptionTexts) {
  struct {
    std::optional<std::string> description;
    std::optional<std::string> note;
    const char* first;
    const char* last;
  } const cases[] = {
      {"d", "a\n\nb", "d", "a\\n\\nb"},
      {"d", "ends in a line feed\n", "d", "ends in a line feed\\n"},
      {"d", "\n", "d", "\\n"},
      {"d", "", "d", ""},
      {"two\nlines", "x", "two\nlines", "x"},
      {std::nullopt, "note only", "", "note only"},
      {"description only", std::nullopt, "description only", ""},
      {std::nullopt, std::nullopt, "", ""},
      {"say \"hi\", then\r", "1,\"2\"\r\n\xE4\\", "say \"hi\", then\r",
       "1,\"2\"\r\\n\xE4\\"},

      // The byte 0x01 stays itself here; line feeds beside the eighth and
      // sixteenth bytes, in a note long enough to be read in words.
      {"d", "0123456\n89abcde\x01ghijklmnopq\n", "d",
       "0123456\\n89abcde\x01ghijklmnopq\\n"},
  };
  Rows rows;
  for (const auto& c : cases) {
    DatebookRecord rec;
    rec.description = c.description;
    rec.note = c.note;
    rows.add(rec.build(), line(c.first, "2001/02/01", c.last));
  }
  EXPECT_EQ(convert(rows.db, {}).out, rows.out);
}

TEST(Datebook, DeletedRecordsAreMarkedOnlyUnderDeleted) {
  PdbFixture db = datebookDb();
  // The second argument holds the record's attribute bits. 0x80 marks a deletion, also beside
  // other bits as in 0x81, while 0x40 alone does not.
  db.addRecord(DatebookRecord().describe("gone").build(), 0x80);
  db.addRecord(DatebookRecord().withNote("n").build(), 0x81);
  db.addRecord(DatebookRecord().describe("kept").build(), 0x40);
  db.addRecord(DatebookRecord().on(2000, 1, 1).describe("old").build(), 0x80);

  // The mark goes in front of the description, and stands alone in the first field when there is
  // no description.
  EXPECT_EQ(convert(db, {"-deleted"}).out,
            line("__DELETED__gone", "2001/02/01") +
                line("__DELETED__", "2001/02/01", "n") +
                line("kept", "2001/02/01") +
                line("__DELETED__old", "2000/01/01"));
  // Without the option deleted records are still printed, just like the others.
  EXPECT_EQ(convert(db, {}).out,
            line("gone", "2001/02/01") + line("", "2001/02/01", "n") +
                line("kept", "2001/02/01") + line("old", "2000/01/01"));
  // The date range applies to deleted records too, so the one from 2000 drops out.
  EXPECT_EQ(convert(db, {"-deleted", "-date1", "20010101"}).out,
            line("__DELETED__gone", "2001/02/01") +
                line("__DELETED__", "2001/02/01", "n") +
                line("kept", "2001/02/01"));
}

TEST(Datebook, UnreadableRecordEndsTheWalkEvenOutsideTheRange) {
  PdbFixture db = datebookDb();
  db.addRecord(DatebookRecord().describe("first").build());
  db.addRecord(Bytes{});  // size 0: cannot be read
  db.addRecord(DatebookRecord().describe("never").build());
  // The lower bound shuts out both readable records, yet each record is read before its date is
  // judged. Record 0 and the unreadable record 1 each leave a mark, then the error ends the walk,
  // so record 2 has none. The exit status stays 0.
  const RunResult r = convert(db, {"-v", "-date1", "20300101"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "\n..quorvex: error: cannnot read Record RecNo: 1\n\n");

  const RunResult all = convert(db, {"-v"});
  EXPECT_EQ(all.merged,
            "\n." + line("first", "2001/02/01") +
                ".quorvex: error: cannnot read Record RecNo: 1\n\n");
}

// Records whose bytes end before what they announce. Missing time bytes
// count as no time, a missing or half date word as no date, missing flags as
// no blocks; texts stop at the record's end.
TEST(Datebook, DamagedRecordsPrintWhatLiesInside) {
  // 09:00 to 10:00 on 2001-02-01, ending just before the flags, so that each case can add its own.
  const Bytes head = {0x09, 0x00, 0x0A, 0x00, 0xC2, 0x41};
  struct {
    const char* name;
    Bytes record;
    std::string expected;
  } const cases[] = {
      {"one byte", {0x09}, lineWithTimes("", "1970/01/01", "NONE", "NONE")},
      {"times only", {0x09, 0x00, 0x0A, 0x00}, line("", "1970/01/01")},
      {"half a date", {0x09, 0x00, 0x0A, 0x00, 0xC2}, line("", "1970/01/01")},
      {"no flags", head, line("", "2001/02/01")},
      {"texts announced, record ends", head + Bytes{0x14},
       line("", "2001/02/01")},
      {"description without NUL", head + Bytes{0x04, 0x00} + bytesOf("cut"),
       line("cut", "2001/02/01")},
      {"description without NUL, note announced",
       head + Bytes{0x14, 0x00} + bytesOf("cut"), line("cut", "2001/02/01")},
      {"note without NUL",
       head + Bytes{0x14, 0x00} + textz("d") + bytesOf("a\nb"),
       line("d", "2001/02/01", "a\\nb")},
      {"repeat block cut short", head + Bytes{0x64, 0x00} + bytesOf("AARRRR"),
       line("", "2001/02/01")},
      {"exception count cut short", head + Bytes{0x0C, 0x00, 0x00},
       line("", "2001/02/01")},
      {"exception dates past the end",
       head + Bytes{0x1C, 0x00, 0xFF, 0xFF} + textz("d") + textz("n"),
       line("", "2001/02/01")},
      {"unused flag bits", head + Bytes{0x87, 0xFF} + textz("d"),
       line("d", "2001/02/01")},
  };
  Rows rows;
  for (const auto& c : cases) rows.add(c.record, c.expected);
  const RunResult r = convert(rows.db, {});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, rows.out);

  // A one-byte record has no date, so it counts as 19700101 in a range.
  PdbFixture shortOnly = datebookDb();
  shortOnly.addRecord(Bytes{0x09});
  EXPECT_EQ(convert(shortOnly, {"-date2", "19700101"}).out,
            lineWithTimes("", "1970/01/01", "NONE", "NONE"));
  EXPECT_EQ(convert(shortOnly, {"-date1", "19700102"}).out, "");
}

TEST(Datebook, NoteFillingTheWholeRecordBuffer) {
  // 4097 bytes, the most a record may hold, the note running to the end
  // without its NUL.
  const Bytes head = {0x09, 0x00, 0x0A, 0x00, 0xC2, 0x41, 0x10, 0x00};
  // The head takes 8 bytes, which leaves 4089 for the note. Flags 0x10 announce no description, so
  // the first field is empty.
  const std::string note(4097 - head.size(), 'n');
  PdbFixture db = datebookDb();
  db.addRecord(head + bytesOf(note));
  db.addRecord(head + bytesOf(note + "!"));  // one byte too many
  const RunResult r = convert(db, {});
  EXPECT_EQ(r.out, line("", "2001/02/01", note));
  // The record of 4098 bytes is reported as unreadable and none of it is printed; record numbers
  // start at 0.
  EXPECT_EQ(r.err, "quorvex: error: cannnot read Record RecNo: 1\n");
}

TEST(Datebook, OptionsOfOtherConvertersChangeNothing) {
  PdbFixture db = datebookDb();
  // An application info block gives the options something they could act on; the output must still
  // be the plain line.
  db.appInfo = Bytes(300, 0x41);
  db.addRecord(DatebookRecord().describe("d").build());
  const RunResult r = convert(db, {"-appinf", "-separator"});
  EXPECT_EQ(r.out, line("d", "2001/02/01"));
  EXPECT_EQ(r.err, "");
}

}  // namespace
