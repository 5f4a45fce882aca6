// The Address converter end to end: the 25 columns of a record, the AppInfo
// checks, the label dump, progress marks and damaged records.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/address_records.h"
#include "tests/run_binary.h"

namespace {

const char kTitle[] = "==== Address AppInf =================================\n";

// The line of a record: first column, fields 0 to 18 (missing ones empty)
// and the five phone labels.
std::string line(const std::string& first, std::vector<std::string> fields,
                 const std::vector<std::string>& phones = {"L3", "L3", "L3",
                                                           "L3", "L3"}) {
  fields.resize(19);
  std::string out = "\"" + first + "\",";
  for (const std::string& f : fields) out += "\"" + f + "\",";
  for (size_t i = 0; i < phones.size(); ++i) {
    out += "\"" + phones[i] + "\"";
    if (i + 1 < phones.size()) out += ",";
  }
  return out + "\n";
}

// Records with the lines they should print.
struct Rows {
  PdbFixture db = addressDb();
  std::string out;

  void add(const Bytes& record, const std::string& printed, uint8_t attr = 0) {
    db.addRecord(record, attr);
    out += printed;
  }
};

std::string labelLine(int k, const std::string& text) {
  char lead[32];
  snprintf(lead, sizeof lead, "  category2% 3d: ", k);
  return lead + text + "\n";
}

// Everything -appinf prints ahead of the label lines.
size_t categoryDumpLength(const std::string& out) {
  const size_t at = out.find("  lastUniqueID: 0x");
  return at == std::string::npos ? 0 : at + 21;
}

}  // namespace

TEST(Address, WorkedExampleLine) {
  const Bytes record =
      Bytes{0x00, 0x07, 0x32, 0x10, 0x00, 0x00, 0x00, 0x09, 0x00} +
      textz("Desk") +
      bytesOf(
          "12\x01"
          "34\n56") +
      Bytes{0};
  ASSERT_EQ(record.size(), 23u);
  PdbFixture db = addressDb();
  db.addRecord(record, 0x81);
  const RunResult r = convert(db, {"-deleted"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(
      r.out,
      "\"__DELETED__C1\",\"Desk\",\"\",\"\",\"12|34\\n56\",\"\",\"\",\"\","
      "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"L3\","
      "\"L4\",\"L5\",\"L6\",\"L21\"\n");

  const RunResult unmarked = convert(db, {});
  EXPECT_EQ(unmarked.out, line("C1", {"Desk", "", "", "12|34\\n56"},
                               {"L3", "L4", "L5", "L6", "L21"}));

  // The builder lays out the same bytes.
  EXPECT_EQ(AddressRecord()
                .phones(0, 1, 2, 3, 7)
                .field(0, "Desk")
                .field(3,
                       "12\x01"
                       "34\n56")
                .build(),
            record);
}

TEST(Address, FieldTextsTable) {
  struct {
    const char* stored;
    const char* printed;
  } cases[] = {
      {"\n", "\\n"},
      {"ends\n", "ends\\n"},
      {"\n\n", "\\n\\n"},
      {"\x01", "|"},
      {"a\x01\nb\x01\x01", "a|\\nb||"},
      {"\"quoted\", comma\r", "\"quoted\", comma\r"},
      {"\\n as typed", "\\n as typed"},
      {"\xe9\x80\xff\x7f\x02", "\xe9\x80\xff\x7f\x02"},
      // Escapes on either side of the eighth and sixteenth bytes.
      {"0123456\n89abcde\x01g", "0123456\\n89abcde|g"},
      {"01234567\n9abcdef\x01", "01234567\\n9abcdef|"},
      // Texts that end, with their NUL after them, at the end of a word.
      {"01234567", "01234567"},
      {"0123456789abcde\n", "0123456789abcde\\n"},
      {"a text of more than two words, nothing to escape",
       "a text of more than two words, nothing to escape"},
  };
  // Each text in the middle of its record and as the record's last bytes.
  Rows rows;
  for (const auto& c : cases) {
    rows.add(AddressRecord().field(5, c.stored).field(18, "last").build(),
             line("Unfiled", {"", "", "", "", "", c.printed, "", "", "", "", "",
                              "", "", "", "", "", "", "", "last"}));
    rows.add(AddressRecord().field(0, "first").field(18, c.stored).build(),
             line("Unfiled", {"first", "", "", "", "", "", "", "", "", "", "",
                              "", "", "", "", "", "", "", c.printed}));
  }
  const RunResult r = convert(rows.db, {});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, rows.out);
}

TEST(Address, MasksKindsAndCategories) {
  Rows rows;
  rows.add(AddressRecord().build(), line("Unfiled", {}));
  AddressRecord all;
  std::vector<std::string> allFields;
  for (int i = 0; i < 19; ++i) {
    all.field(i, "f" + std::to_string(i));
    allFields.push_back("f" + std::to_string(i));
  }
  rows.add(all.build(), line("Unfiled", allFields));
  // Bits 19 to 31 of the mask announce nothing.
  AddressRecord high = AddressRecord().field(0, "only");
  high.fieldMask = 0xFFF80001;
  rows.add(high.build(), line("Unfiled", {"only"}));
  rows.add(AddressRecord().phones(5, 6, 7, 4, 0).build(),
           line("Unfiled", {}, {"L19", "L20", "L21", "L7", "L3"}));
  // The fourth bit of each group and bits 20 to 31 are not read.
  AddressRecord unusedBits;
  unusedBits.phoneLabelKinds = 0xFFF8F9AB;
  rows.add(unusedBits.build(),
           line("Unfiled", {}, {"L6", "L5", "L4", "L21", "L3"}));
  rows.add(AddressRecord().build(), line("C15", {}), 0x0F);
  rows.add(AddressRecord().build(), line("C7", {}), 0x87);
  const RunResult r = convert(rows.db, {"-separator"});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, rows.out);
}

TEST(Address, DeletedMarkAndEmptyCategoryName) {
  AddressAppInfo appInfo = namedAddressAppInfo();
  appInfo.categories.names[2] = "";
  PdbFixture db = addressDb(appInfo.build());
  db.addRecord(AddressRecord().field(0, "a").build(), 0x82);
  db.addRecord(AddressRecord().field(0, "b").build(), 0x02);
  db.addRecord(AddressRecord().field(0, "c").build(), 0x80);
  struct {
    std::vector<std::string> options;
    std::string out;
  } cases[] = {
      {{}, line("", {"a"}) + line("", {"b"}) + line("Unfiled", {"c"})},
      {{"-deleted"},
       line("__DELETED__", {"a"}) + line("", {"b"}) +
           line("__DELETED__Unfiled", {"c"})},
  };
  for (const auto& c : cases) {
    const RunResult r = convert(db, c.options);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, c.out);
  }
}

// Every unusable block ends the run before any record and any progress
// mark, with an error that has no line feed.
TEST(Address, UnusableAppInfoTable) {
  const std::string noValid = "quorvex: error: no valid AppInf";
  const std::string unreadable = "quorvex: error: cannnot read AppInf";
  // One record; the block, when there is one, starts at 78 + 8 + 2.
  auto withBlock = [](const Bytes& block) {
    PdbFixture db = addressDb(block);
    db.addRecord(AddressRecord().field(0, "x").build());
    return db;
  };
  struct {
    const char* name;
    PdbFixture db;
    std::string err;
  } cases[] = {
      {"no block", withBlock(Bytes()), noValid},
      {"1025 bytes", withBlock(Bytes(1025, 0)), noValid},
      {"size 0", withBlock(Bytes()), unreadable},
      {"offset past the end of the file", withBlock(Bytes()), unreadable},
      {"block runs past the end of the file", withBlock(Bytes(300, 0)),
       unreadable},
  };
  cases[0].db.appInfo.reset();
  cases[3].db.appInfOffset = 100000;
  cases[3].db.entries[0].offset = 100010;    // a block of 10 bytes
  cases[4].db.entries[0].offset = 88 + 900;  // a block of 900 bytes
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult r = convert(c.db, {"-v", "-appinf"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
}

TEST(Address, BlockOf1024BytesIsAccepted) {
  Bytes block = namedAddressAppInfo().build();
  block.resize(1024, 0);
  PdbFixture db = addressDb(block);
  db.addRecord(AddressRecord().field(1, "x").build(), 0x03);
  const RunResult r = convert(db, {"-v"});
  EXPECT_EQ(r.err, "\n.\n");
  EXPECT_EQ(r.out, line("C3", {"", "x"}));
}

TEST(Address, LabelDumpTable) {
  struct {
    const char* name;
    std::vector<std::string> labels;
    std::string printed;
  } cases[] = {
      {"tab ends the dump",
       {"Work", "Home", "\tTab", "After"},
       labelLine(0, "Work") + labelLine(1, "Home")},
      {"blank and high bytes are text",
       {" Blank",
        "\x80"
        "x",
        "\xff", ""},
       labelLine(0, " Blank") +
           labelLine(1,
                     "\x80"
                     "x") +
           labelLine(2, "\xff")},
      {"full slot runs on",
       {"0123456789abcdef", "Next", "\x1f"},
       labelLine(0, "0123456789abcdefNext") + labelLine(1, "Next")},
      {"no labels", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AddressAppInfo appInfo;
    appInfo.labels = c.labels;
    const RunResult r = convert(addressDb(appInfo.build()), {"-appinf"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.substr(0, sizeof kTitle - 1), kTitle);
    EXPECT_EQ(r.out.substr(categoryDumpLength(r.out)), c.printed);
  }
}

// A block shorter than the first label slot leaves every label empty.
TEST(Address, ShortBlockGivesEmptyLabels) {
  AddressAppInfo appInfo = namedAddressAppInfo();
  appInfo.labels.clear();
  Bytes block = appInfo.build();
  block.push_back('X');  // the first byte of slot 0 only
  PdbFixture db = addressDb(block);
  db.addRecord(AddressRecord().phones(0, 1, 5, 6, 7).build(), 0x01);
  const RunResult r = convert(db, {"-appinf"});
  EXPECT_EQ(r.out.substr(categoryDumpLength(r.out)),
            labelLine(0, "X") + line("C1", {}, {"", "", "", "", ""}));

  block.pop_back();
  const RunResult none = convert(addressDb(block), {"-appinf"});
  EXPECT_EQ(none.out.substr(categoryDumpLength(none.out)), "");
}

// A buffer without a single NUL: every name and label ends at the buffer's
// end, the dump stops after slot 46, the last that starts inside the buffer,
// and nothing of the record data behind the block shows.
TEST(Address, TextsWithoutNulEndAtTheBufferEnd) {
  PdbFixture db = addressDb(Bytes(1024, 'A'));
  db.addRecord(bytesOf("BBBBCCCCD") + textz("field"), 0x0F);
  const RunResult r = convert(db, {"-appinf"});
  EXPECT_EQ(r.err, "");

  std::string expected = kTitle;
  expected += "  attr: 0x4141\n";
  for (int i = 0; i < 16; ++i) {
    char lead[32];
    snprintf(lead, sizeof lead, "  category % 3d: ", i);
    expected += lead + std::string(1024 - 2 - 16 * i, 'A') + "\n";
  }
  std::string ids;
  for (int k = 0; k < 8; ++k) ids += " 0x41";
  expected += "  category  ID:" + ids + "\n";
  expected += "              :" + ids + "\n";
  expected += "  lastUniqueID: 0x41\n";
  for (int k = 0; k <= 46; ++k) {
    expected += labelLine(k, std::string(1024 - 282 - 16 * k, 'A'));
  }
  // Kinds from 0x42424242: 2, 4, 2, 4, 2; the mask 0x43434343 announces
  // fields 0, 1, 6, 8, 9, 14, 16 and 17, of which only field 0 is stored.
  const std::string category15(1024 - 2 - 16 * 15, 'A');
  auto label = [](int slot) {
    return std::string(1024 - 282 - 16 * slot, 'A');
  };
  expected += line(category15, {"field"},
                   {label(5), label(7), label(5), label(7), label(5)});
  EXPECT_EQ(r.out, expected);
}

TEST(Address, ProgressMarksAndUnreadableRecord) {
  Rows rows;
  rows.add(AddressRecord().field(0, "one").build(), line("Unfiled", {"one"}));
  rows.db.addRecord(Bytes());  // size 0
  rows.db.addRecord(AddressRecord().field(0, "three").build());
  const RunResult r = convert(rows.db, {"-v"});
  const std::string error = "quorvex: error: cannnot read Record RecNo: 1\n";
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, rows.out);
  EXPECT_EQ(r.err, "\n.." + error + "\n");
  EXPECT_EQ(r.merged, "\n." + rows.out + "." + error + "\n");

  PdbFixture empty = addressDb();
  EXPECT_EQ(convert(empty, {"-v"}).err, "\n\n");
}

// Damaged records print what lies inside them: missing words read as 0,
// missing fields are empty, a text without its NUL ends at the record's end.
// None of the long first record's bytes, still in the buffer, show later.
TEST(Address, DamagedRecordsTable) {
  Rows rows;
  AddressRecord full = AddressRecord().phones(1, 1, 1, 1, 1);
  std::vector<std::string> fullFields;
  for (int i = 0; i < 19; ++i) {
    full.field(i, "left over " + std::to_string(i));
    fullFields.push_back("left over " + std::to_string(i));
  }
  rows.add(full.build(),
           line("Unfiled", fullFields, {"L4", "L4", "L4", "L4", "L4"}));

  const Bytes announcesAll = Bytes{0, 0, 0, 0x11, 0, 0x07, 0xFF, 0xFF, 0};
  const std::vector<std::string> phones4 = {"L4", "L4", "L3", "L3", "L3"};
  struct {
    const char* name;
    Bytes record;
    std::string printed;
  } cases[] = {
      {"one byte", Bytes{0x11}, line("Unfiled", {})},
      {"phone kinds only", Bytes{0, 0, 0, 0x11}, line("Unfiled", {}, phones4)},
      {"mask cut short", Bytes{0, 0, 0, 0x11, 0, 0x07, 0xFF},
       line("Unfiled", {}, phones4)},
      {"eight bytes", Bytes{0, 0, 0, 0x11, 0, 0x07, 0xFF, 0xFF},
       line("Unfiled", {}, phones4)},
      {"header only", announcesAll, line("Unfiled", {}, phones4)},
      {"fewer texts than announced", announcesAll + textz("a") + textz("b"),
       line("Unfiled", {"a", "b"}, phones4)},
      {"text without its NUL", announcesAll + textz("a") + bytesOf("cut\n"),
       line("Unfiled", {"a", "cut\\n"}, phones4)},
      {"long text without its NUL",
       announcesAll + bytesOf("cut after two words\n\x01"),
       line("Unfiled", {"cut after two words\\n|"}, phones4)},
  };
  for (const auto& c : cases) rows.add(c.record, c.printed);
  const RunResult r = convert(rows.db, {});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, rows.out);
}

// A walk long enough to cross many of the reader's runs of records and the
// record list's windows: every line stays exact, and a file cut inside a
// record far past the first runs ends the walk there.
TEST(Address, LongWalkCutInsideARecord) {
  Rows rows;
  constexpr int kRecords = 3000;
  std::string lines;
  for (int k = 0; k < kRecords; ++k) {
    const std::string text(k % 97, static_cast<char>('a' + k % 26));
    const std::string name = "n" + std::to_string(k) + text;
    rows.add(AddressRecord().field(0, name).field(18, text + "\n").build(),
             line("Unfiled", {name, "", "", "", "", "", "", "", "", "", "", "",
                              "", "", "", "", "", "", text + "\\n"}));
    if (k == kRecords - 4) lines = rows.out;
  }
  const RunResult whole = convert(rows.db, {});
  EXPECT_EQ(whole.err, "");
  EXPECT_EQ(whole.out, rows.out);

  // The last record runs to the end of the file, whatever its length; one
  // before it cannot.
  Bytes bytes = rows.db.build();
  bytes.resize(bytes.size() - rows.db.entries[kRecords - 1].data.size() -
               rows.db.entries[kRecords - 2].data.size() - 50);
  Scratch dir;
  dir.write("db.pdb", bytes);
  const RunResult cut = runQuorvex(dir, {"db.pdb"});
  EXPECT_EQ(cut.status, 0);
  EXPECT_EQ(cut.err, "quorvex: error: cannnot read Record RecNo: 2997\n");
  EXPECT_EQ(cut.out, lines);
}
