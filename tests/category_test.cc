// The category part of the AppInfo block as both the Memo and the Address
// converter print it under -appinf.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "tests/address_records.h"
#include "tests/memo_records.h"
#include "tests/run_binary.h"

namespace {

const char kMemoTitle[] =
    "==== Memo AppInf ====================================\n";
const char kAddressTitle[] =
    "==== Address AppInf =================================\n";

// The 20 lines of the dump, with the name texts as they should print.
std::string dumpText(uint16_t attr, const std::array<std::string, 16>& names,
                     const std::array<uint8_t, 16>& ids, uint8_t last) {
  char line[64];
  snprintf(line, sizeof line, "  attr: 0x%04x\n", attr);
  std::string out = line;
  for (int i = 0; i < 16; ++i) {
    snprintf(line, sizeof line, "  category % 3d: ", i);
    out += line + names[i] + "\n";
  }
  for (int i = 0; i < 16; ++i) {
    if (i == 0) out += "  category  ID:";
    if (i == 8) out += "              :";
    snprintf(line, sizeof line, " 0x%02x", ids[i]);
    out += line;
    if (i == 7 || i == 15) out += "\n";
  }
  snprintf(line, sizeof line, "  lastUniqueID: 0x%02x\n", last);
  return out + line;
}

// The block and what the dump shows as names, where they differ from the
// stored ones.
struct DumpCase {
  const char* name;
  CategoryBlock block;
  std::array<std::string, 16> shown;
};

CategoryBlock oddValues() {
  CategoryBlock b;
  b.attr = 0xFFFF;
  b.names = {"Unfiled",
             "Business",
             "Personal",
             " lead blank",
             "tab\there",
             "\xE9t\xE9",
             "quote\"comma,",
             "",
             "",
             "",
             "Ten",
             "",
             "",
             "",
             "",
             "Fifteen"};
  for (int i = 0; i < 16; ++i) b.ids[i] = static_cast<uint8_t>(0xF0 + i);
  b.ids[1] = 0x00;
  b.ids[2] = 0x7F;
  b.lastUniqueID = 0xFF;
  return b;
}

// Names that fill their 16 bytes run on into the next slot; slot 15 runs on
// into the ids, up to the first zero id. The attr bytes differ, so that
// their order shows.
CategoryBlock fullSlots() {
  CategoryBlock b;
  b.attr = 0x1234;
  b.names[0] = "ABCDEFGHIJKLMNOP";
  b.names[1] = "Next";
  b.names[5] = "1234567890123456";
  b.names[6] = "abcdefghijklmnop";
  b.names[7] = "Seven";
  b.names[15] = "FIFTEEN-FIFTEEN!";
  b.ids = {'i', 'd', 's', 0, 'x'};
  return b;
}

std::vector<DumpCase> dumpCases() {
  std::vector<DumpCase> cases;
  cases.push_back({"all zero", CategoryBlock(), {}});
  const CategoryBlock odd = oddValues();
  cases.push_back({"odd values", odd, odd.names});
  const CategoryBlock full = fullSlots();
  std::array<std::string, 16> shown = full.names;
  shown[0] = "ABCDEFGHIJKLMNOPNext";
  shown[5] = "1234567890123456abcdefghijklmnopSeven";
  shown[6] = "abcdefghijklmnopSeven";
  shown[15] = "FIFTEEN-FIFTEEN!ids";
  cases.push_back({"full slots", full, shown});
  return cases;
}

std::string expectedDump(const DumpCase& c) {
  return dumpText(c.block.attr, c.shown, c.block.ids, c.block.lastUniqueID);
}

}  // namespace

TEST(CategoryDump, SameLinesFromMemoAndAddress) {
  for (const DumpCase& c : dumpCases()) {
    SCOPED_TRACE(c.name);
    // Seven zero bytes after the part, so that both converters find a block
    // with an empty label table.
    const Bytes block = c.block.build() + Bytes(7, 0);

    PdbFixture memo = memoDb();
    memo.appInfo = block;
    const RunResult m = convert(memo, {"-appinf"});
    EXPECT_EQ(m.status, 0);
    EXPECT_EQ(m.err, "");
    EXPECT_EQ(m.out, kMemoTitle + expectedDump(c));

    const RunResult a = convert(addressDb(block), {"-appinf"});
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.err, "");
    EXPECT_EQ(a.out, kAddressTitle + expectedDump(c));
  }
}

TEST(CategoryDump, AllZeroBlockLiterally) {
  PdbFixture memo = memoDb();
  memo.appInfo = Bytes(278, 0);
  const RunResult r = convert(memo, {"-appinf"});
  std::string expected = kMemoTitle;
  expected += "  attr: 0x0000\n";
  for (const char* n :
       {"  0", "  1", "  2", "  3", "  4", "  5", "  6", "  7", "  8", "  9",
        " 10", " 11", " 12", " 13", " 14", " 15"}) {
    expected += std::string("  category ") + n + ": \n";
  }
  expected +=
      "  category  ID: 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00\n"
      "              : 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00\n"
      "  lastUniqueID: 0x00\n";
  EXPECT_EQ(r.out, expected);
}

// The Memo buffer holds 278 bytes: a block of 276 is read with the first two
// bytes that follow it in the file, and a name that finds no NUL ends at the
// buffer's end, before the third.
TEST(CategoryDump, MemoNameEndsAtTheBufferEnd) {
  CategoryBlock b;
  b.names[15] = "PPPPPPPPPPPPPPPP";
  b.ids.fill('i');
  b.lastUniqueID = 'u';
  PdbFixture memo = memoDb();
  memo.appInfo = b.build() + bytesOf("x");
  memo.addRecord(textz("RSTUV"));
  const RunResult r = convert(memo, {"-appinf"});
  std::array<std::string, 16> shown;
  shown[15] = "PPPPPPPPPPPPPPPPiiiiiiiiiiiiiiiiuxRS";
  EXPECT_EQ(r.out, kMemoTitle + dumpText(0, shown, b.ids, 'u') + "RSTUV\n");
  EXPECT_EQ(r.err, "");
}
