// The Memo converter end to end: record texts, separator and deleted marks,
// the AppInfo block, progress marks and records that end the walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/memo_records.h"
#include "tests/run_binary.h"

namespace {

const char kTitle[] = "==== Memo AppInf ====================================\n";

// Three memos: category 1; deleted in category 15 with a line feed inside;
// an empty text with bytes after its NUL.
PdbFixture threeMemos() {
  PdbFixture db = memoDb();
  db.addRecord(textz("First memo"), 0x01);
  db.addRecord(textz("Line one\nLine two"), 0x8F);
  db.addRecord(textz("") + bytesOf("after the NUL"), 0x00);
  return db;
}

}  // namespace

TEST(Memo, MarksTable) {
  struct {
    const char* name;
    std::vector<std::string> options;
    std::string out;
  } cases[] = {
      {"plain", {}, "First memo\nLine one\nLine two\n\n"},
      {"appinf without block",
       {"-appinf"},
       "First memo\nLine one\nLine two\n\n"},
      {"separator",
       {"-separator"},
       "==== Memo ======== RecNo:     0  CategoryNo:  1 ====\n"
       "First memo\n"
       "==== Memo ======== RecNo:     1  CategoryNo:  15 ====\n"
       "Line one\nLine two\n"
       "==== Memo ======== RecNo:     2  CategoryNo:  0 ====\n"
       "\n"},
      {"deleted",
       {"-deleted"},
       "First memo\n__DELETED__\nLine one\nLine two\n\n"},
      {"separator and deleted",
       {"-deleted", "-separator"},
       "==== Memo ======== RecNo:     0  CategoryNo:  1 ====\n"
       "First memo\n"
       "==== Memo ======== RecNo:     1  CategoryNo:  15 ====\n"
       "__DELETED__\n"
       "Line one\nLine two\n"
       "==== Memo ======== RecNo:     2  CategoryNo:  0 ====\n"
       "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult r = convert(threeMemos(), c.options);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, c.out);
  }
}

TEST(Memo, SeparatorOfAFiveDigitIndex) {
  PdbFixture db = memoDb();
  for (int i = 0; i <= 10000; ++i) db.addRecord(textz(""));
  const RunResult r = convert(db, {"-separator"});
  const std::string last =
      "==== Memo ======== RecNo:  10000  CategoryNo:  0 ====\n\n";
  ASSERT_GE(r.out.size(), last.size());
  EXPECT_EQ(r.out.substr(r.out.size() - last.size()), last);
}

// The text ends at the first NUL, or at the record's last byte; never in the
// bytes an earlier, longer record left behind.
TEST(Memo, TextEndsInsideItsRecord) {
  PdbFixture db = memoDb();
  db.addRecord(textz("A long first memo text"));
  db.addRecord(bytesOf("no NUL"));
  db.addRecord(bytesOf("ab") + textz("") + bytesOf("cd"));
  db.addRecord(Bytes{0x00});
  db.addRecord(textz(std::string(4000, 'x')));
  db.addRecord(bytesOf("\x01\x7f\xff\r\n\"bytes,"));  // last, no NUL
  const RunResult r = convert(db, {});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "A long first memo text\nno NUL\nab\n\n" +
                       std::string(4000, 'x') + "\n\x01\x7f\xff\r\n\"bytes,\n");
}

TEST(Memo, RecordFillingTheBuffer) {
  PdbFixture db = memoDb();
  db.addRecord(bytesOf(std::string(4097, 'y')));  // the whole buffer, no NUL
  db.addRecord(bytesOf("z"));
  const RunResult r = convert(db, {});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, std::string(4097, 'y') + "\nz\n");
}

TEST(Memo, WalkEndsOnTheFirstUnreadableRecord) {
  struct {
    const char* name;
    Bytes data;
  } cases[] = {
      {"size 0", Bytes()},
      {"larger than the record buffer", textz(std::string(4097, 'L'))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PdbFixture db = threeMemos();
    db.entries[1].data = c.data;
    const std::string error = "quorvex: error: cannnot read Record RecNo: 1\n";
    const RunResult r = convert(db, {"-v"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "First memo\n");
    EXPECT_EQ(r.err, "\n.." + error + "\n");
    EXPECT_EQ(r.merged, "\n.First memo\n." + error + "\n");
  }
}

TEST(Memo, UnreadableEntryPastTheCache) {
  PdbFixture db = memoDb();
  // One-byte records inside the header and record list, so that the file
  // can be cut inside entry 1025 and still hold the data of the others.
  for (uint32_t i = 0; i < 1026; ++i) {
    db.addRecord(Bytes());
    db.entries[i].offset = 1 + i;
  }
  Bytes bytes = db.build();
  bytes.resize(78 + 8 * 1025 + 4);
  Scratch dir;
  dir.write("db.pdb", bytes);
  const RunResult r = runQuorvex(dir, {"-v", "db.pdb"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "\n" + std::string(1025, '.') +
                       "quorvex: error: cannnot read RecInf RecNo: 1024\n\n");
  std::string expected;
  for (uint32_t i = 0; i < 1024; ++i) {
    if (bytes[1 + i] != 0) expected += static_cast<char>(bytes[1 + i]);
    expected += "\n";
  }
  EXPECT_EQ(r.out, expected);
}

TEST(Memo, NoRecords) {
  PdbFixture db = memoDb();
  const RunResult r = convert(db, {"-v", "-separator", "-deleted"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "\n\n");

  db.appInfo = CategoryBlock().build() + Bytes(3, 0);
  const RunResult appinf = convert(db, {"-v", "-appinf"});
  EXPECT_EQ(appinf.err, "\n\n");
  EXPECT_EQ(appinf.out.substr(0, sizeof kTitle - 1), kTitle);
  const std::string last = "  lastUniqueID: 0x00\n";
  ASSERT_GT(appinf.out.size(), last.size());
  EXPECT_EQ(appinf.out.substr(appinf.out.size() - last.size()), last);
}

// An AppInfo block that cannot be read: the title stays, the error ends
// without a line feed, and nothing else follows.
TEST(Memo, UnreadableAppInfo) {
  struct {
    const char* name;
    PdbFixture db;
  } cases[] = {
      {"block of 276 bytes at the end of the file", memoDb()},
      {"offset past the end of the file", threeMemos()},
      {"size 0", threeMemos()},
  };
  cases[0].db.appInfo = Bytes(276, 0);
  cases[1].db.appInfOffset = 50000;
  cases[2].db.appInfo = Bytes();
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult r = convert(c.db, {"-appinf", "-v"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kTitle);
    EXPECT_EQ(r.err, "quorvex: error: cannnot read AppInf");
    EXPECT_EQ(r.merged,
              kTitle + std::string("quorvex: error: cannnot read AppInf"));

    // Without -appinf the block is not read.
    const RunResult plain = convert(c.db, {});
    EXPECT_EQ(plain.err, "");
  }
}

TEST(Memo, AppInfoDumpComesBeforeTheRecords) {
  PdbFixture db = threeMemos();
  CategoryBlock b;
  b.names[1] = "Business";
  db.appInfo = b.build() + Bytes(3, 0);
  const RunResult r = convert(db, {"-appinf", "-v"});
  const std::string records = "First memo\nLine one\nLine two\n\n";
  const std::string dumpEnd = "  category   1: Business\n";
  ASSERT_GT(r.out.size(), records.size());
  const std::string dump = r.out.substr(0, r.out.size() - records.size());
  EXPECT_EQ(r.out.substr(dump.size()), records);
  EXPECT_EQ(dump.substr(0, sizeof kTitle - 1), kTitle);
  EXPECT_NE(dump.find(dumpEnd), std::string::npos);
  EXPECT_EQ(r.err, "\n...\n");
  EXPECT_EQ(r.merged, dump + "\n.First memo\n.Line one\nLine two\n.\n\n");
}
