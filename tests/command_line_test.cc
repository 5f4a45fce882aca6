// The command line end to end: option scan, usage, open failures, dispatch.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/run_binary.h"

namespace {

// The tests compare the whole of stderr with this text, so blanks and line breaks count. Adjacent
// literals join: the DatebookDB usage spans two source lines but prints as one.
const char kUsage[] =
    "quorvex Version 0.04\n"
    "Usage: \n"
    "  quorvex [-v] [-header] [-recinf] Palm-DB-file\n"
    "  quorvex [-v] [-appinf] [-separator] [-deleted] MemoDB-file\n"
    "  quorvex [-v] [-date1 YYYYMMDD] [-date2 YYYYMMDD] [-deleted] "
    "DatebookDB-file\n"
    "  quorvex [-v] [-appinf] [-deleted] AddressDB-file\n"
    "  quorvex [-v] [-deleted] DocDB-file\n";

std::string openError(const std::string& path) {
  return "quorvex: error: cannot open or read file(" + path + ")\n";
}

// Fields other than the two codes keep PdbFixture's defaults, so a test that uses this varies
// nothing but the kind.
PdbFixture kindOf(const std::string& type, const std::string& creator) {
  PdbFixture f;
  f.type = type;
  f.creator = creator;
  return f;
}

}  // namespace

// A value taken by a date option does not count as a path: in {"-date1", "x"} the "x" is used up
// as the date and nothing is left to open.
TEST(CommandLine, WithoutPathPrintsUsage) {
  Scratch dir;
  for (const auto& args : std::vector<std::vector<std::string>>{
           {}, {"-v", "-deleted"}, {"-date1", "x"}, {"-HEADER", "/recinf"}}) {
    const RunResult r = runQuorvex(dir, args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, kUsage);
  }
}

// None of these files exist in the scratch directory, so the open error reveals which argument the
// scan settled on. A later path replaces an earlier one ("a.pdb", "b.pdb" gives "b.pdb"), and
// options are still recognised after the path.
TEST(CommandLine, ArgumentThatIsNoOptionIsThePath) {
  Scratch dir;
  struct Case {
    std::vector<std::string> args;
    std::string path;
  } cases[] = {
      {{"-xyz"}, "-xyz"},
      {{"a.pdb", "b.pdb"}, "b.pdb"},
      {{"-v", "a.pdb", "-header"}, "a.pdb"},
      {{"a.pdb", "-date1"}, "-date1"},  // no value follows: it is the path
      {{"a.pdb", "/DATE2"}, "/DATE2"},
      {{"-date1", "-v", "c.pdb"}, "c.pdb"},  // "-v" is the date, not the flag
      {{"--v"}, "--v"},
      {{"-"}, "-"},
  };
  for (const Case& c : cases) {
    const RunResult r = runQuorvex(dir, c.args);
    EXPECT_EQ(r.status, 1) << c.path;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, openError(c.path));
  }
}

TEST(CommandLine, DateOptionConsumesTheNextArgumentWhateverItSays) {
  Scratch dir;
  dir.write("db.pdb", kindOf("DATA", "todo"));
  // -v is taken as the date, so no progress marks: only the kind error.
  const RunResult r = runQuorvex(dir, {"-date1", "-v", "db.pdb"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(
      r.err,
      "quorvex: error: cannnot convert DB(type: 'DATA' creator: 'todo')\n");
}

TEST(CommandLine, OptionsMatchWithoutCaseAndWithSlash) {
  Scratch dir;
  dir.write("db.pdb", kindOf("DATA", "todo"));
  const RunResult plain = runQuorvex(dir, {"-header", "db.pdb"});
  ASSERT_EQ(plain.status, 0);
  for (const char* spelling : {"-HEADER", "/Header", "/header", "-HeAdEr"}) {
    const RunResult r = runQuorvex(dir, {spelling, "db.pdb"});
    EXPECT_EQ(r.status, 0) << spelling;
    EXPECT_EQ(r.out, plain.out) << spelling;
    EXPECT_EQ(r.err, "");
  }
  // -header wins over -recinf, in either order.
  EXPECT_EQ(runQuorvex(dir, {"-recinf", "db.pdb", "-header"}).out, plain.out);
}

// Type and creator must match in case, so "data"/"memo" is refused like an unknown kind. The
// explicit length 4 keeps the embedded NUL in the std::string; the message shows a code up to its
// first NUL, so "DA\0A" prints as DA and "\0emo" as nothing.
TEST(CommandLine, UnconvertibleKindsAreRefused) {
  struct Case {
    std::string type, creator, shown;
  } cases[] = {
      {"DATA", "Memo", "type: 'DATA' creator: 'Memo'"},
      {"data", "memo", "type: 'data' creator: 'memo'"},
      {"TEXt", "READ", "type: 'TEXt' creator: 'READ'"},
      {std::string("DA\0A", 4), "memo", "type: 'DA' creator: 'memo'"},
      {"DATA", std::string("\0emo", 4), "type: 'DATA' creator: ''"},
  };
  for (const Case& c : cases) {
    // -v is given, yet stderr must hold the error alone: the refusal comes before any progress
    // mark.
    const RunResult r = convert(kindOf(c.type, c.creator), {"-v"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "quorvex: error: cannnot convert DB(" + c.shown + ")\n");
  }
}

// Four files are malformed and "none.pdb" is never written. The 77 bytes are one short of the
// 78-byte PDB header, and 0xFFFF is -1 when the record count is read as a signed 16-bit number.
// Stdout stays empty even with -header, so the checks precede the dump.
TEST(CommandLine, OpenFailuresShareOneLine) {
  Scratch dir;
  PdbFixture chained;
  chained.nextRecordListId = 5;
  PdbFixture negative;
  negative.storedCount = 0xFFFF;
  dir.write("short.pdb", Bytes(77, 0));
  dir.write("chained.pdb", chained);
  dir.write("negative.pdb", negative);
  dir.write("empty.pdb", Bytes());
  for (const char* name :
       {"short.pdb", "chained.pdb", "negative.pdb", "empty.pdb", "none.pdb"}) {
    const RunResult r = runQuorvex(dir, {"-header", name});
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, openError(name));
  }
}

TEST(CommandLine, LongPathsAreKeptWhole) {
  Scratch dir;
  // Folder and file name have 150 characters each, below the usual limit of 255 for one name,
  // while the joined path has 301.
  const std::string folder(150, 'd');
  const std::string name = folder + "/" + std::string(150, 'n');
  std::filesystem::create_directory(dir.path(folder));
  dir.write(name, kindOf("DATA", "todo"));
  const RunResult r = runQuorvex(dir, {"-header", name});
  EXPECT_EQ(r.status, 0);
  // The literal "==== PalmDB Header: " has 20 characters, so the comparison covers 20 + 301 = 321
  // and ignores the rest of the dump.
  EXPECT_EQ(r.out.substr(0, 20 + name.size()), "==== PalmDB Header: " + name);
  // A path too long for any buffer is an open failure.
  const std::string huge(5000, 'x');
  const RunResult h = runQuorvex(dir, {huge});
  EXPECT_EQ(h.status, 1);
  EXPECT_EQ(h.err, openError(huge));
}
