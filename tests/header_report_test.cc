// The -header report end to end.
#include <gtest/gtest.h>

#include "tests/run_binary.h"

namespace {

PdbFixture memoExample() {
  PdbFixture f;
  f.name = "MemoDB";
  f.flags = 0x0008;
  f.createTime = palmTimeOf(2001, 3, 1, 14, 5, 0);
  f.modifyTime = palmTimeOf(2001, 7, 4, 12, 0, 0);
  f.modificationNum = 17;
  f.uniqueIdSeed = 0x1000;
  f.gap = 2;
  f.appInfo = Bytes(282, 0);
  f.addRecord(Bytes(300, 'a')).addRecord(Bytes(300, 'b'));
  f.addRecord(Bytes(1066 - 104 - 282 - 600, 'c'));
  return f;
}

std::string headerOf(const PdbFixture& f, const char* tz = nullptr) {
  const RunResult r = convert(f, {"-header"}, tz);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  return r.out;
}

}  // namespace

TEST(HeaderReport, PrintsEveryHeaderField) {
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
  f.name = std::string(32, 'Z');
  f.flags = 0x0001;
  f.version = 0xABCD;
  f.type = std::string("co\0e", 4);
  f.creator = "\xE9x";
  f.modificationNum = 0xFFFFFFFFu;
  f.uniqueIdSeed = 0xDEADBEEF;
  f.appInfo = Bytes(4, 0);
  f.sortInfo = Bytes(3, 0);
  f.addResource("code", 1, Bytes(5, 0));
  EXPECT_EQ(headerOf(f),
            "==== PalmDB Header: db.pdb  fileSize: 102\n"
            "  DBName: '" + std::string(32, 'Z') +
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

TEST(HeaderReport, DatesInTheDefaultZoneAndInTZ) {
  struct Case {
    uint32_t palm;
    const char* tz;
    const char* text;
  } cases[] = {
      {palmTimeOf(1999, 4, 4, 6, 59, 59), nullptr, "Sun Apr 04 01:59:59 1999"},
      {palmTimeOf(1999, 4, 4, 7, 0, 0), nullptr, "Sun Apr 04 03:00:00 1999"},
      {palmTimeOf(1999, 10, 31, 6, 0, 0), nullptr, "Sun Oct 31 02:00:00 1999"},
      {palmTimeOf(1999, 10, 31, 7, 0, 0), nullptr, "Sun Oct 31 02:00:00 1999"},
      {palmTimeOf(2000, 2, 29, 23, 59, 59), nullptr, "Tue Feb 29 18:59:59 2000"},
      {palmTimeOf(2001, 3, 1, 14, 5, 0), "UTC0", "Thu Mar 01 14:05:00 2001"},
      {palmTimeOf(2001, 7, 4, 12, 0, 0), "CET-1CEST,M3.5.0,M10.5.0/3",
       "Wed Jul 04 14:00:00 2001"},
  };
  for (const Case& c : cases) {
    PdbFixture f;
    f.createTime = c.palm;
    const std::string out = headerOf(f, c.tz);
    EXPECT_NE(out.find(std::string("  createDate: ") + c.text + "\n"),
              std::string::npos)
        << out;
  }
}
