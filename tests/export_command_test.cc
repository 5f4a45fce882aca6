// quorvex-export's command line and output files: help and version, usage
// errors, the refusal to replace files, a failing database among several.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "tests/json_facts.h"
#include "tests/memo_records.h"
#include "tests/run_binary.h"
#include "tests/sample_databases.h"

namespace {

constexpr const char* kTryHelp =
    "Try 'quorvex-export --help' for more information.\n";

TEST(ExportCommandLine, HelpAndVersion) {
  Scratch dir;
  const RunResult help = runExport(dir, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(
      help.out.rfind("Usage: quorvex-export [OPTION]... DATABASE...\n", 0), 0u);
  EXPECT_NE(help.out.find("--timezone=ZONE"), std::string::npos);
  EXPECT_EQ(help.err, "");
  // An abbreviation, and options after an operand.
  const RunResult version = runExport(dir, {"nothing.pdb", "--vers"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("quorvex-export (quorvex) ", 0), 0u);
  EXPECT_EQ(version.err, "");
}

struct UsageCase {
  std::vector<std::string> args;
  const char* line;  // the first line on the error stream
};

TEST(ExportCommandLine, UsageErrors) {
  const UsageCase cases[] = {
      {{}, "no database given"},
      {{"--bogus", "a.pdb"}, "unrecognized option '--bogus'"},
      {{"--f", "json", "a.pdb"},
       "option '--f' is ambiguous; possibilities: '--format' '--force'"},
      {{"-o", "", "a.pdb"},
       "-o needs a file or folder name (- for standard output)"},
      {{"--timezone=", "a.pdb"},
       "--timezone needs a zone name, such as Europe/Paris"},
      {{"--split", "-o", "-", "a.pdb"},
       "--split needs -o DIR, the folder of the files"},
      {{"-o", "two.txt", "a.pdb", "b.pdb"},
       "several databases need -o DIR, an existing folder or a name ending "
       "in '/'; two.txt is neither"},
      {{"-x", "a.pdb"}, "invalid option -- 'x'"},
      {{"a.pdb", "-f"}, "option requires an argument -- 'f'"},
      {{"a.pdb", "--output"}, "option '--output' requires an argument"},
      {{"--force=yes", "a.pdb"}, "option '--force' doesn't allow an argument"},
      {{"-f", "xml", "a.pdb"},
       "unknown format 'xml' (json, text, ics, vcf, csv)"},
      {{"--split", "a.pdb"}, "--split needs -o DIR, the folder of the files"},
      {{"--split", "-ojson", "-fjson", "a.pdb"},
       "--split writes text, iCalendar and vCard files; it does not go "
       "with -f json"},
      {{"-c", "no-such-set", "a.pdb"},
       getenv("QUORVEX_LAUNCHER") != nullptr
           ? "unknown character set 'no-such-set' (palm-latin, shift-jis, "
             "auto, or a Windows code page as cpNNN, such as cp1251)"
           : "unknown character set 'no-such-set' (palm-latin, shift-jis, "
             "auto, or any name that iconv -l lists)"},
  };
  Scratch dir;
  for (const UsageCase& c : cases) {
    const RunResult r = runExport(dir, c.args);
    EXPECT_EQ(r.status, 2) << c.line;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              std::string("quorvex-export: ") + c.line + "\n" + kTryHelp);
  }
}

TEST(ExportCommandLine, DoubleDashEndsTheOptions) {
  Scratch dir;
  dir.write("-f", memoSample());
  const RunResult r = runExport(dir, {"--", "-f"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      r.out,
      "Shopping\n- bread\n- milk\n\nCall the garage about the brakes\n\n");
}

TEST(ExportFiles, OutputFileIsNotReplacedWithoutForce) {
  Scratch dir;
  dir.write("db.pdb", todoSample());
  dir.write("out.json", bytesOf("precious"));
  const RunResult refused =
      runExport(dir, {"-f", "json", "-o", "out.json", "db.pdb"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "quorvex-export: db.pdb: out.json exists (--force replaces it)\n");
  EXPECT_EQ(readFile(dir.path("out.json")), "precious");

  const RunResult forced =
      runExport(dir, {"-f", "json", "--force", "-o", "out.json", "db.pdb"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(forced.out, "");
  const JsonFacts j = parseJson(readFile(dir.path("out.json")));
  EXPECT_EQ(j["header.creator"], quoted("todo"));
}

TEST(ExportFiles, FailingDatabaseAmongSeveral) {
  Scratch dir;
  dir.write("memo.pdb", memoSample());
  dir.write("cut.pdb", Bytes(40, 0));
  const Bytes todo = todoSample().build();
  // The records' data lies past the end of the file (record 1, deleted,
  // is passed over unread).
  dir.write("gone.pdb", Bytes(todo.begin(), todo.begin() + 78 + 3 * 8 + 2));
  dir.write("todo.pdb", todoSample());
  // A folder made with its missing parents, since the name ends in '/'.
  const RunResult r = runExport(dir, {"memo.pdb", "cut.pdb", "gone.pdb",
                                      "missing.pdb", "todo.pdb", "-o", "out/"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "quorvex-export: cut.pdb: not a Palm database (its header is cut "
            "short or damaged)\n"
            "quorvex-export: gone.pdb: record 0: its data lies outside the "
            "file (cut short?); left out\n"
            "quorvex-export: gone.pdb: record 2: its data lies outside the "
            "file (cut short?); left out\n"
            "quorvex-export: missing.pdb: No such file or directory\n");
  EXPECT_EQ(
      readFile(dir.path("out/memo.txt")),
      "Shopping\n- bread\n- milk\n\nCall the garage about the brakes\n\n");
  const std::string tasks = readFile(dir.path("out/todo.ics"));
  EXPECT_EQ(tasks.substr(0, 17), "BEGIN:VCALENDAR\r\n");
  EXPECT_EQ(tasks.substr(tasks.size() - 15), "END:VCALENDAR\r\n");
  // The damaged one is salvaged, a calendar without its tasks; nothing is
  // left of the failed ones, not even a temporary file.
  EXPECT_EQ(readFile(dir.path("out/gone.ics")).substr(0, 17),
            "BEGIN:VCALENDAR\r\n");
  EXPECT_EQ(filesBelow(dir.path("out")),
            (std::set<std::string>{"gone.ics", "memo.txt", "todo.ics"}));
}

// The records that lie whole are written, the others named; the file is
// made, and the status says that something was left out.
TEST(ExportFiles, DamagedDatabaseIsSalvaged) {
  Scratch dir;
  const Bytes memo = memoSample().build();
  const auto offsetOf = [&](int n) {
    const size_t at = 78 + 8 * n;
    return static_cast<size_t>(memo[at] << 24 | memo[at + 1] << 16 |
                               memo[at + 2] << 8 | memo[at + 3]);
  };
  // Three bytes into record 1; record 2 is deleted and not read at all.
  dir.write("cut.pdb", Bytes(memo.begin(), memo.begin() + offsetOf(1) + 3));
  const RunResult r = runExport(dir, {"-o", "memos.txt", "cut.pdb"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "quorvex-export: cut.pdb: record 1: its data lies outside the "
            "file (cut short?); left out\n");
  EXPECT_EQ(readFile(dir.path("memos.txt")), "Shopping\n- bread\n- milk\n\n");
  // Cut inside the record list: a file of no memo, one line for the rest.
  dir.write("list.pdb", Bytes(memo.begin(), memo.begin() + 78 + 8 + 5));
  const RunResult list = runExport(dir, {"--deleted", "list.pdb"});
  EXPECT_EQ(list.status, 1);
  EXPECT_EQ(list.out, "");
  EXPECT_EQ(list.err,
            "quorvex-export: list.pdb: record 0: its data lies outside the "
            "file (cut short?); left out\n"
            "quorvex-export: list.pdb: records 1 to 2: the record list is cut "
            "short before their entries; left out\n");
}

// A run ended by a signal leaves the whole file or none, and never its
// temporary file, however far it got.
TEST(ExportFiles, SignalLeavesNoPartOfAFile) {
  if (getenv("QUORVEX_LAUNCHER") != nullptr) {
    GTEST_SKIP() << "signals are not sent through a launcher";
  }
  PdbFixture db = addressSample();
  const Bytes entry = db.entries[0].data;
  for (int i = 0; i < 20000; ++i) db.addRecord(entry);
  Scratch dir;
  dir.write("big.pdb", db);
  for (unsigned delay : {0u, 2000u, 10000u, 30000u, 100000u}) {
    const int status = runExportAndSignal(
        dir, {"-f", "json", "--force", "-o", "out.json", "big.pdb"}, delay,
        SIGTERM);
    EXPECT_TRUE(status == 0 || status == -SIGTERM) << status;
    const std::set<std::string> files = filesBelow(dir.dir());
    for (const std::string& f : files) {
      EXPECT_EQ(f.find(".part"), std::string::npos) << "after " << delay;
    }
    if (files.count("out.json") != 0) {
      EXPECT_EQ(invalidJsonFiles({dir.path("out.json")}), "");
    }
  }
}

// The same for --split: every file there is whole, memos (written under
// their own names) and cards (under temporary ones) alike.
TEST(ExportFiles, SignalLeavesNoPartOfASplitFile) {
  if (getenv("QUORVEX_LAUNCHER") != nullptr) {
    GTEST_SKIP() << "signals are not sent through a launcher";
  }
  PdbFixture memos = memoDb();
  const std::string body(3000, 'x');
  for (int i = 0; i < 3000; ++i) {
    memos.addRecord(textz("Memo " + std::to_string(i) + "\n" + body));
  }
  PdbFixture cards = addressSample();
  const Bytes entry = cards.entries[0].data;
  for (uint32_t i = 0; i < 5000; ++i) cards.addRecord(entry, 0, i + 1);
  Scratch dir;
  dir.write("memos.pdb", memos);
  dir.write("cards.pdb", cards);
  for (unsigned delay : {0u, 5000u, 20000u, 60000u}) {
    const int status = runExportAndSignal(
        dir, {"--split", "--force", "-o", "out", "memos.pdb", "cards.pdb"},
        delay, SIGTERM);
    EXPECT_TRUE(status == 0 || status == -SIGTERM) << status;
    for (const std::string& f : filesBelow(dir.path("out"))) {
      EXPECT_EQ(f.find(".part"), std::string::npos) << "after " << delay;
      if (f.back() == '/') continue;
      const std::string text = readFile(dir.path("out/" + f));
      if (f.compare(0, 6, "memos/") == 0) {
        // "memos/Category 0/Memo N.txt" holds "Memo N", the body and a
        // line feed.
        const std::string name = f.substr(f.rfind('/') + 1);
        EXPECT_EQ(text, name.substr(0, name.size() - 4) + "\n" + body + "\n")
            << f << " after " << delay;
      } else {
        EXPECT_EQ(text.substr(text.size() - 11), "END:VCARD\r\n")
            << f << " after " << delay;
      }
    }
  }
}

TEST(ExportFiles, SameNameTwiceInOneRun) {
  Scratch dir;
  dir.write("a.pdb", memoSample());
  dir.write("a.prc", memoSample());
  const RunResult r = runExport(dir, {"-o", "out/", "a.pdb", "a.prc"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "quorvex-export: a.prc: out/a.txt is written by an earlier "
            "database of this run\n");
}

TEST(ExportFiles, OutputIntoAnExistingFolder) {
  Scratch dir;
  dir.write("db.pdb", memoSample());
  ASSERT_EQ(runExport(dir, {"-o", ".", "-f", "json", "db.pdb"}).status, 0);
  EXPECT_TRUE(parseJson(readFile(dir.path("db.json"))).parsed);
}

}  // namespace
