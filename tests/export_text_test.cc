// quorvex-export's text format, byte for byte, and the files of --split.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/doc_records.h"
#include "tests/memo_records.h"
#include "tests/run_binary.h"
#include "tests/sample_databases.h"

namespace {

// Runs the export program on databases built in memory and compares what comes back: exit status,
// standard output, error text and, for --split, the folder tree and file bodies. The plain text
// tests hand a fixture to exportDb and read the result, while most split tests write db.pdb into a
// Scratch folder themselves, since they must look below out afterwards and sometimes run twice in
// one folder. A table of memos and expected names drives one parameterised test. Each test builds
// its own database, so their order does not matter.
TEST(ExportText, MemosEachFollowedByAnEmptyLine) {
  const RunResult r = exportDb(memoSample(), {});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(
      r.out,
      "Shopping\n- bread\n- milk\n\nCall the garage about the brakes\n\n");
  // The run above dropped the deleted memo silently; --deleted adds it, headed by a line of its
  // own, __DELETED__.
  const RunResult deleted = exportDb(memoSample(), {"--deleted", "-f", "text"});
  EXPECT_EQ(deleted.out,
            "Shopping\n- bread\n- milk\n\nCall the garage about the "
            "brakes\n\n__DELETED__\nOld idea, thrown away\n\n");
}

TEST(ExportText, MemoTextsInUtf8) {
  PdbFixture db = memoDb();
  // Bytes of Palm's Latin set: 0xE9 is é as in Latin-1, but 0x18, a control character in ASCII, is
  // the ellipsis and 0x80 the euro sign.
  db.addRecord(textz("caf\xE9 \x18 \x80"));
  EXPECT_EQ(exportDb(db, {}).out, "caf\u00e9 \u2026 \u20ac\n\n");
}

TEST(ExportText, DocBookWithoutNulsAndReturns) {
  // The explicit length keeps the NUL inside the text. The visible bytes come to 21, so 22 takes
  // in the literal's own terminator and a NUL at the very end has to vanish too.
  const Bytes text = bytesOf(std::string("One\r\ntwo\0three \x95 four", 22));
  for (uint16_t compression : {kDocPlain, kDocCompressed}) {
    const RunResult r = exportDb(docBook("Book", text, compression, 8), {});
    EXPECT_EQ(r.status, 0) << r.err;
    // A book gets no newline of its own at the end, unlike a memo.
    EXPECT_EQ(r.out, "One\ntwothree \u2022 four");
  }
}

// The lead byte 0x92 ends one record and its trail byte 0x86 opens the next, so decoding record by
// record would break the character. The literal is cut before the "a" because a hex escape takes
// every hex digit that follows: "\x86a" would be one escape.
TEST(ExportText, DocCharacterAcrossRecords) {
  // 田中 in Shift-JIS, the second character cut by the end of a record; a
  // lead byte without its trail byte at the end of the book.
  const PdbFixture db =
      docWith(kDocPlain, {bytesOf("\x93\x63\x92"), bytesOf("\x86"
                                                           "a\x93")});
  const RunResult text = exportDb(db, {"-c", "shift-jis"});
  EXPECT_EQ(text.out,
            "\u7530\u4e2d"
            "a\ufffd");
  const RunResult json = exportDb(db, {"-c", "shift-jis", "-f", "json"});
  EXPECT_NE(json.out.find("\"text\":\"\u7530\u4e2d"
                          "a\ufffd\""),
            std::string::npos)
      << json.out;
}

// Readers show every text record of a book: one marked deleted stays in
// its place, with --deleted or without.
TEST(ExportText, DocRecordsWhateverTheirAttributes) {
  PdbFixture db = docWith(kDocPlain, {bytesOf("kept "), bytesOf("marked ")});
  // Entry 0 is the book's header record, so entry 2 is the second text record; 0x80 is the delete
  // bit.
  db.entries[2].attr = 0x80;
  // Text after the marked record shows that reading goes on past it.
  db.addRecord(bytesOf("end"));
  EXPECT_EQ(exportDb(db, {}).out, "kept marked end");
  EXPECT_EQ(exportDb(db, {"--deleted"}).out, "kept marked end");
}

// A record the decoder refuses is left out and named once, in JSON and in
// text, and the book is written without it.
TEST(ExportText, DamagedDocRecordLeftOutOnce) {
  // Plain ASCII letters and blanks stand for themselves in compressed text. The pair 0x80 0x00 is
  // a back reference of distance 0, which points at no earlier byte, so the decoder must refuse
  // it.
  const PdbFixture db =
      docWith(kDocCompressed,
              {bytesOf("before "), Bytes{0x80, 0x00}, bytesOf("after")});
  for (const char* format : {"text", "json"}) {
    const RunResult r = exportDb(db, {"-f", format});
    // Status 1 although output was written: a script can tell that the book is incomplete.
    EXPECT_EQ(r.status, 1) << format;
    EXPECT_EQ(r.err,
              "quorvex-export: db.pdb: record 2: the compressed text is "
              "damaged; left out\n")
        << format;
    // A search rather than equality, because JSON wraps the text in other fields.
    EXPECT_NE(r.out.find("before after"), std::string::npos) << r.out;
  }
}

TEST(ExportText, NoTextForOtherKinds) {
  // One database in a format its kind does not take is a usage error.
  const RunResult r = exportDb(addressSample(), {"-f", "text"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "quorvex-export: db.pdb: the text format does not take Address "
            "databases (they take vcf or json)\n"
            "Try 'quorvex-export --help' for more information.\n");
}

// The two lists run in parallel: files[i] is the name expected for memos[i], so their order
// matters.
struct SplitCase {
  const char* name;
  std::vector<std::string> memos;  // all in category 0
  std::vector<std::string> files;  // below Unfiled/
};

// GoogleTest finds this through the argument's namespace and shows the case name in failures,
// instead of the struct's raw bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

// Duplicates shows the numbering: "Plan" is taken, so "Plan\nB" becomes "Plan (2)"; "plan" clashes
// with both but for case and becomes "plan (3)"; a memo really called "Plan (2)" gets a second
// number. A reserved device name counts up to the first dot, blanks before the dot ignored, and
// the underscore goes in front of that dot: "aux .log" gives "aux _.log.txt". "LPT9 x", "COM10"
// and "CONIN" are not reserved and stay as they are. A name left empty after trimming becomes
// "Untitled".
const SplitCase kSplitCases[] = {
    {"FirstLine", {"Groceries\nmilk"}, {"Groceries.txt"}},
    {"Duplicates",
     {"Plan", "Plan\nB", "plan", "Plan (2)"},
     {"Plan.txt", "Plan (2).txt", "plan (3).txt", "Plan (2) (2).txt"}},
    {"Slashes", {"a/b\\c:d*e?f\"g<h>i|j"}, {"a_b_c_d_e_f_g_h_i_j.txt"}},
    {"ControlCharacters", {"tab\there\x01"}, {"tab_here_.txt"}},
    {"ReservedOnWindows",
     {"CON", "nul.txt", "Com1", "LPT9 x", "COM0", "aux .log", "lpt0", "COM\xB9",
      "LPT\xB3.x", "CONIN$", "conout$.txt", "COM10", "CONIN"},
     {"CON_.txt", "nul_.txt.txt", "Com1_.txt", "LPT9 x.txt", "COM0_.txt",
      "aux _.log.txt", "lpt0_.txt", "COM\u00b9_.txt", "LPT\u00b3_.x.txt",
      "CONIN$_.txt", "conout$_.txt.txt", "COM10.txt", "CONIN.txt"}},
    // Names a case-insensitive file system takes for the same, in Palm
    // Latin: accented capitals and small letters, and the ligatures and
    // letters outside ASCII; an accent alone makes another name.
    {"CaseBeyondAscii",
     {"\xC9t\xE9 plans", "\xE9t\xE9 plans", "\xC9T\xC9 PLANS", "ete plans",
      "\x8C\x8A", "\x9C\x9A", "\x9F", "\xFF"},
     {"\u00c9t\u00e9 plans.txt", "\u00e9t\u00e9 plans (2).txt",
      "\u00c9T\u00c9 PLANS (3).txt", "ete plans.txt", "\u0152\u0160.txt",
      "\u0153\u0161 (2).txt", "\u0178.txt", "\u00ff (2).txt"}},
    {"EmptyFirstLines",
     {"", "\nsecond line", "  ..  "},
     {"Untitled.txt", "Untitled (2).txt", "Untitled (3).txt"}},
    {"DotsAndBlanksAtTheEnds", {" . hidden. "}, {"hidden.txt"}},
    {"NonAscii",
     {"Caf\xE9 \x93quoted\x94"},
     {"Caf\u00e9 \u201cquoted\u201d.txt"}},
};

class Split : public testing::TestWithParam<SplitCase> {};

TEST_P(Split, NamesFromFirstLines) {
  const SplitCase& c = GetParam();
  PdbFixture db = memoDb();
  for (const std::string& m : c.memos) db.addRecord(textz(m));
  Scratch dir;
  dir.write("db.pdb", db);
  const RunResult r = runExport(dir, {"--split", "-o", "out", "db.pdb"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // The test names no categories, so the folder is called by its number. Folders are listed with a
  // slash at the end.
  std::set<std::string> expected = {"Category 0/"};
  for (const std::string& f : c.files) expected.insert("Category 0/" + f);
  // Comparing whole sets also catches files too many, but not two memos swapped; the loop below
  // checks the bodies.
  EXPECT_EQ(filesBelow(dir.path("out")), expected);
  for (size_t i = 0; i < c.memos.size() && i < c.files.size(); ++i) {
    const std::string& memo = c.memos[i];
    const std::string body = readFile(dir.path("out/Category 0/" + c.files[i]));
    bool ascii = true;
    // Through unsigned char, as a plain char may be signed and 0xE9 would then count as below
    // 0x80.
    for (unsigned char ch : memo) ascii = ascii && ch < 0x80;
    // Other memos are written in UTF-8, so their stored bytes differ from the file's.
    if (ascii) {
      EXPECT_EQ(body, memo + "\n") << c.files[i];
    }
  }
}

// GoogleTest builds the test names from these, so each must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Names, Split, testing::ValuesIn(kSplitCases),
                         [](const testing::TestParamInfo<SplitCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ExportSplit, FolderPerCategoryAndFileContents) {
  PdbFixture db = memoDb();
  CategoryBlock categories;
  categories.names[0] = "Unfiled";
  categories.names[1] = "Work/Home";
  categories.names[2] = "unfiled";
  db.appInfo = categories.build() + Bytes(3, 0);
  // The low four bits of the attribute are the category and 0x80 marks a deletion: 0x80 alone is a
  // deleted memo in category 0, and 0x07 points at a category without a name.
  db.addRecord(textz("Call Bob\nabout \x93it\x94"), 0x01);
  db.addRecord(textz("Note"), 0x00);
  db.addRecord(textz("Other"), 0x02);
  db.addRecord(textz("Old"), 0x80);
  db.addRecord(textz("Lost"), 0x07);
  Scratch dir;
  dir.write("db.pdb", db);
  ASSERT_EQ(runExport(dir, {"--split", "-o", "out", "db.pdb"}).status, 0);
  EXPECT_EQ(filesBelow(dir.path("out")),
            (std::set<std::string>{"Unfiled/", "Unfiled/Note.txt", "Work_Home/",
                                   "Work_Home/Call Bob.txt", "unfiled (2)/",
                                   "unfiled (2)/Other.txt", "Category 7/",
                                   "Category 7/Lost.txt"}));
  EXPECT_EQ(readFile(dir.path("out/Work_Home/Call Bob.txt")),
            "Call Bob\nabout \u201cit\u201d\n");

  // The same folder again: the run is refused with one line, for the first memo's file, though
  // others exist as well.
  const RunResult again =
      runExport(dir, {"--split", "--deleted", "-o", "out", "db.pdb"});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err,
            "quorvex-export: db.pdb: out/Work_Home/Call Bob.txt exists "
            "(--force replaces it)\n");
  ASSERT_EQ(
      runExport(dir, {"--split", "--deleted", "--force", "-o", "out", "db.pdb"})
          .status,
      0);
  // The deletion shows in the file name; the body carries no __DELETED__ line.
  EXPECT_EQ(readFile(dir.path("out/Unfiled/Old (deleted).txt")), "Old\n");
}

// Texts in UTF-8 (through iconv) reach names in either Unicode
// normalisation, which macOS takes for the same; and the case of Greek,
// Cyrillic and full-width letters, which Windows and macOS fold.
TEST(ExportSplit, NamesEqualButForNormalisationOrCase) {
  // Each memo with its file. Names are compared folded but written in the memo's own spelling: the
  // second is the first with separate accents, so it gets "(2)" and keeps them.
  const std::vector<std::pair<std::string, std::string>> memos = {
      {"\u00e9t\u00e9", "\u00e9t\u00e9.txt"},
      {"e\u0301te\u0301", "e\u0301te\u0301 (2).txt"},
      {"\u00c9te\u0301", "\u00c9te\u0301 (3).txt"},
      {"\u03a3\u039f\u03a6\u0399\u0391", "\u03a3\u039f\u03a6\u0399\u0391.txt"},
      {"\u03c3\u03bf\u03c6\u03b9\u03b1",
       "\u03c3\u03bf\u03c6\u03b9\u03b1 (2).txt"},
      {"\u0401\u041b\u041a\u0410", "\u0401\u041b\u041a\u0410.txt"},
      {"\u0435\u0308\u043b\u043a\u0430",
       "\u0435\u0308\u043b\u043a\u0430 (2).txt"},
      {"\u304c\u3063\u3053\u3046", "\u304c\u3063\u3053\u3046.txt"},
      {"\u304b\u3099\u3063\u3053\u3046",
       "\u304b\u3099\u3063\u3053\u3046 (2).txt"},
      {"\uff21\uff22", "\uff21\uff22.txt"},
      {"\uff41\uff42", "\uff41\uff42 (2).txt"},
  };
  PdbFixture db = memoDb();
  std::set<std::string> expected = {"Category 0/"};
  for (const auto& m : memos) {
    db.addRecord(textz(m.first));
    expected.insert("Category 0/" + m.second);
  }
  Scratch dir;
  dir.write("db.pdb", db);
  const RunResult r =
      runExport(dir, {"--split", "-c", "UTF-8", "-o", "out", "db.pdb"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(filesBelow(dir.path("out")), expected);
}

// A name is claimed by creating its file: a name the file system holds
// for a file this run wrote (here through a link made before the run) is
// passed over, even with --force, while a file of an earlier run is
// replaced only with --force.
TEST(ExportSplit, NoMemoReplacesAnotherOfTheRun) {
  PdbFixture db = memoDb();
  db.addRecord(textz("A\nfirst"));
  db.addRecord(textz("B\nsecond"));
  db.addRecord(textz("C\nthird"));
  Scratch dir;
  dir.write("db.pdb", db);
  ASSERT_EQ(mkdir(dir.path("out").c_str(), 0777), 0);
  ASSERT_EQ(mkdir(dir.path("out/Category 0").c_str(), 0777), 0);
  // The link dangles until the run writes A.txt; from then on, opening B.txt would write over memo
  // A.
  ASSERT_EQ(symlink("A.txt", dir.path("out/Category 0/B.txt").c_str()), 0);
  writeBytes(dir.path("out/Category 0/C.txt"), bytesOf("earlier run\n"));

  const RunResult kept = runExport(dir, {"--split", "-o", "out", "db.pdb"});
  EXPECT_EQ(kept.status, 1);
  // Only C.txt is reported: the link at B.txt counts as a clash within the run, not as an earlier
  // file.
  EXPECT_EQ(kept.err,
            "quorvex-export: db.pdb: out/Category 0/C.txt exists (--force "
            "replaces it)\n");
  // Clears what the refused run may have left, so the link dangles again at the next start.
  std::remove(dir.path("out/Category 0/A.txt").c_str());
  std::remove(dir.path("out/Category 0/B (2).txt").c_str());

  const RunResult r =
      runExport(dir, {"--split", "--force", "-o", "out", "db.pdb"});
  ASSERT_EQ(r.status, 0) << r.err;
  // B.txt is still the link made above; memo B went to the numbered name.
  EXPECT_EQ(filesBelow(dir.path("out")),
            (std::set<std::string>{"Category 0/", "Category 0/A.txt",
                                   "Category 0/B.txt", "Category 0/B (2).txt",
                                   "Category 0/C.txt"}));
  EXPECT_EQ(readFile(dir.path("out/Category 0/A.txt")), "A\nfirst\n");
  EXPECT_EQ(readFile(dir.path("out/Category 0/B (2).txt")), "B\nsecond\n");
  EXPECT_EQ(readFile(dir.path("out/Category 0/C.txt")), "C\nthird\n");
}

TEST(ExportSplit, NotForDocBooks) {
  Scratch dir;
  dir.write("db.pdb", docSample());
  const RunResult r = runExport(dir, {"--split", "-o", "out", "db.pdb"});
  // A usage error, as for a format the database's kind does not take.
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "quorvex-export: db.pdb: --split takes Memo, Datebook, Address, "
            "ToDo, Contacts and Tasks databases, not Doc ones\n"
            "Try 'quorvex-export --help' for more information.\n");
}

}  // namespace
