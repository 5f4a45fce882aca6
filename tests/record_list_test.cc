// The -recinf report end to end.
#include <gtest/gtest.h>

#include "tests/run_binary.h"

namespace {

// The two lines that open the report; the size is the whole file's, in decimal.
std::string headings(const std::string& size, const char* kind = "PDB") {
  return "==== PalmDB Header: db.pdb  fileSize: " + size +
         "\n  DBName: 'TestDB' (" + kind + ")\n";
}

}  // namespace

TEST(RecordList, RecordLinesWithBlankFlaggedNumbers) {
  PdbFixture f;
  // Sized so that the first record starts at 386: header 78, two entries 16, gap 2, block 290. The
  // second then starts at 444 and the file ends at 1178.
  f.appInfo = Bytes(386 - 78 - 16 - 2, 0);
  f.addRecord(Bytes(58, 0), 0x40, 0x11).addRecord(Bytes(734, 0), 0x00, 0x12);
  const RunResult r = convert(f, {"-recinf"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, headings("1178") +
                       "  RecNo:     0  offset:      386  size:     58  attr: "
                       "0x40  uid: 0x00000011\n"
                       "  RecNo:     1  offset:      444  size:    734  attr: "
                       "0x00  uid: 0x00000012\n");
}

TEST(RecordList, ResourceLinesAndWideNumbers) {
  PdbFixture f;
  f.flags = 1;
  // Puts the first resource at 296, after the header and two 10-byte entries.
  f.gap = 296 - 78 - 20;
  f.addResource("code", 1, Bytes(12345, 0));
  f.addResource("data", 0xFFFF, Bytes(1, 0));
  f.entries[1].offset = 123456789;  // nine digits, past the end of the file
  const RunResult r = convert(f, {"-recinf"});
  // Sizes come from offsets as unsigned 32-bit differences: 123456789 - 296 = 123456493 for the
  // first, and for the last the file size 12642 - 123456789, which wraps to 4171523149. Wider
  // numbers push the line out instead of being cut.
  EXPECT_EQ(r.out, headings(std::to_string(296 + 12346), "ResourceDB") +
                       "  RecNo:     0  offset:      296  size:  123456493 "
                       "type: 0x636f6465  id: 0x0001\n"
                       "  RecNo:     1  offset:  123456789  size:  4171523149 "
                       "type: 0x64617461  id: 0xffff\n");
}

TEST(RecordList, EmptyDatabaseUnderVerbose) {
  PdbFixture f;
  const RunResult r = convert(f, {"-recinf", "-v"});
  EXPECT_EQ(r.out, headings("80"));
  // With no records there are no progress marks between the two line ends.
  EXPECT_EQ(r.err, "\n\n");
}

TEST(RecordList, ProgressMarksInterleaveWithLines) {
  PdbFixture f;
  f.addRecord(bytesOf("a")).addRecord(bytesOf("b")).addRecord(bytesOf("c"));
  const RunResult r = convert(f, {"-v", "-recinf"});
  EXPECT_EQ(r.err, "\n...\n");
  const std::string h = headings(std::to_string(78 + 24 + 2 + 3));
  // The merged stream shows the order of both outputs: a record's mark is written before its line.
  EXPECT_EQ(r.merged, h + "\n." +
                          "  RecNo:     0  offset:      104  size:      1  "
                          "attr: 0x00  uid: 0x00000000\n." +
                          "  RecNo:     1  offset:      105  size:      1  "
                          "attr: 0x00  uid: 0x00000000\n." +
                          "  RecNo:     2  offset:      106  size:      1  "
                          "attr: 0x00  uid: 0x00000000\n\n");
}

TEST(RecordList, ListsPastTheCacheAndStopsAtAnUnreadableEntry) {
  PdbFixture f;
  for (int i = 0; i < 1030; ++i) f.addRecord(Bytes(1, 0), 0, i);
  Bytes b = f.build();
  // Entry 1027 is whole, but its size needs the offset of entry 1028, so it is the first that
  // cannot be read.
  b.resize(78 + 8 * 1028);  // entries 1028 and 1029 are cut
  Scratch dir;
  dir.write("db.pdb", b);
  const RunResult r = runQuorvex(dir, {"-recinf", "-v", "db.pdb"});
  EXPECT_EQ(r.status, 0);
  // One mark more than the lines listed, because the mark for 1027 is written before its lookup
  // fails.
  EXPECT_EQ(r.err, "\n" + std::string(1028, '.') +
                       "quorvex: error: cannnot read RecInf RecNo: 1027\n\n");
  // 1027 entries listed; entry 1026 comes from the file and is like the others.
  size_t lines = 0;
  for (char c : r.out) lines += c == '\n';
  // Two heading lines, then entries 0 to 1026.
  EXPECT_EQ(lines, 2u + 1027u);
  // The offsets were worked out before the cut, so entry 1026 still says 8320 + 1026 = 9346, past
  // the end of the 8302-byte file; listing it does not need its data.
  const uint32_t base = 78 + 8 * 1030 + 2;
  char expected[128];
  snprintf(expected, sizeof expected,
           "  RecNo:  1026  offset:     %u  size:      1  attr: 0x00  uid: "
           "0x00000402\n",
           base + 1026);
  EXPECT_NE(r.out.find(expected), std::string::npos);
  const std::string tail =
      "uid: 0x00000402\n.quorvex: error: cannnot read RecInf RecNo: 1027\n\n";
  EXPECT_EQ(r.merged.substr(r.merged.size() - tail.size()), tail);
}
