// The -header report end to end.
#include <gtest/gtest.h>

#include "tests/run_binary.h"

namespace {

// Builds databases with chosen header fields, runs the converter with -header and compares the
// report, whole or by its date line. headerOf is the common path: it runs the program, expects
// success and a silent error stream, and returns the report. The file sizes and offsets expected
// follow from the fixtures' block sizes, so a change to a fixture moves them.
PdbFixture memoExample() {
  PdbFixture f;
  f.name = "MemoDB";
  f.flags = 0x0008;
  f.createTime = palmTimeOf(2001, 3, 1, 14, 5, 0);
  f.modifyTime = palmTimeOf(2001, 7, 4, 12, 0, 0);
  f.modificationNum = 17;
  f.uniqueIdSeed = 0x1000;
  // 78 bytes of header, three entries of 8 and this gap put the application info at 104.
  f.gap = 2;
  f.appInfo = Bytes(282, 0);
  f.addRecord(Bytes(300, 'a')).addRecord(Bytes(300, 'b'));
  // Fills the file up to 1066 bytes; 80 are left for this record.
  f.addRecord(Bytes(1066 - 104 - 282 - 600, 'c'));
  return f;
}

// A null tz leaves TZ unset, so the program's default zone applies.
std::string headerOf(const PdbFixture& f, const char* tz = nullptr) {
  const RunResult r = convert(f, {"-header"}, tz);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  return r.out;
}

}  // namespace

TEST(HeaderReport, PrintsEveryHeaderField) {
  // The times were given in UTC: 14:05 in March shows as 09:05 and 12:00 in July as 08:00, five
  // hours back in winter and four in summer. A time of 0 shows as 0, not as a date.
  EXPECT_EQ(headerOf(memoExample()),
            "==== PalmDB Header: db.pdb  fileSize: 1066\n"
            "  DBName: 'MemoDB' (PDB)  flag: 0x0008  version: 0x0000\n"
            "  createDate: Thu Mar 01 09:05:00 2001\n"
            "  modifyDate: Wed Jul 04 08:00:00 2001\n"
            "  backupDate: 0\n"
            "  modificationNum: 17\n"
            "  appInfOffset: 104  appInfSize: 282\n"
            "  sortInfOffset: 0  sortInfSize: 0\n"
            "  type: 'DATA'  creator: 'memo'\n"
            "  uniqueIdSeed: 0x00001000  nextRecordListId: 0x00000000\n"
            "  nRec: 3\n");
}

TEST(HeaderReport, VerboseChangesNothing) {
  const PdbFixture f = memoExample();
  const RunResult r = convert(f, {"-v", "-header"});
  EXPECT_EQ(r.out, headerOf(f));
  EXPECT_EQ(r.err, "");
}

TEST(HeaderReport, ShowsNamesCodesAndKindsAsStored) {
  PdbFixture f;
  // Fills the name field to its last byte, leaving no room for a terminator.
  f.name = std::string(32, 'Z');
  f.flags = 0x0001;
  f.version = 0xABCD;
  // The NUL cuts the shown type to 'co'.
  f.type = std::string("co\0e", 4);
  // The byte 0xE9 reaches the report as stored, not turned into UTF-8.
  f.creator = "\xE9x";
  f.modificationNum = 0xFFFFFFFFu;
  f.uniqueIdSeed = 0xDEADBEEF;
  f.appInfo = Bytes(4, 0);
  f.sortInfo = Bytes(3, 0);
  // A resource entry takes 10 bytes: 78 + 10 + a gap of 2 gives offset 90, then 4, 3 and 5 bytes
  // end the file at 102.
  f.addResource("code", 1, Bytes(5, 0));
  EXPECT_EQ(headerOf(f),
            "==== PalmDB Header: db.pdb  fileSize: 102\n"
            "  DBName: '" +
                std::string(32, 'Z') +
                "' (ResourceDB)  flag: 0x0001  version: 0xabcd\n"
                "  createDate: 0\n"
                "  modifyDate: 0\n"
                "  backupDate: 0\n"
                "  modificationNum: 4294967295\n"
                "  appInfOffset: 90  appInfSize: 4\n"
                "  sortInfOffset: 94  sortInfSize: 3\n"
                "  type: 'co'  creator: '\xE9x'\n"
                "  uniqueIdSeed: 0xdeadbeef  nextRecordListId: 0x00000000\n"
                "  nRec: 1\n");
}

// Times before 1970 keep their dates in the default zone and in UTC (which
// is also what a platform that cannot convert such a time under TZ shows);
// the default zone's daylight rule is checked by the civil-time tests.
TEST(HeaderReport, DatesInTheDefaultZoneAndInTZ) {
  // The earliest time is 1, since 0 would print no date. One second before 1970 is -1 in Unix
  // time, the value mktime also returns for failure.
  struct Case {
    uint32_t palm;
    const char* tz;
    const char* text;
  } cases[] = {
      {1, nullptr, "Thu Dec 31 19:00:01 1903"},
      {1, "UTC0", "Fri Jan 01 00:00:01 1904"},
      {palmTimeOf(1950, 12, 25, 12, 0, 0), nullptr, "Mon Dec 25 07:00:00 1950"},
      {palmTimeOf(1950, 12, 25, 12, 0, 0), "UTC0", "Mon Dec 25 12:00:00 1950"},
      {palmTimeOf(1969, 7, 20, 20, 17, 40), nullptr,
       "Sun Jul 20 16:17:40 1969"},
      {palmTimeOf(1969, 12, 31, 23, 59, 59), "UTC0",
       "Wed Dec 31 23:59:59 1969"},
      {palmTimeOf(2001, 3, 1, 14, 5, 0), "UTC0", "Thu Mar 01 14:05:00 2001"},
      {palmTimeOf(2001, 7, 4, 12, 0, 0), "CET-1CEST,M3.5.0,M10.5.0/3",
       "Wed Jul 04 14:00:00 2001"},
  };
  for (const Case& c : cases) {
    PdbFixture f;
    f.createTime = c.palm;
    const std::string out = headerOf(f, c.tz);
    // The label and newline make the search match the whole line.
    EXPECT_NE(out.find(std::string("  createDate: ") + c.text + "\n"),
              std::string::npos)
        << (c.tz ? c.tz : "TZ unset") << "\n"
        << out;
  }
}
