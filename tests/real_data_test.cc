// Databases backed up from real handhelds, converted end to end and compared
// byte for byte with outputs kept in tests/real/. The databases are not part
// of the repository: $QUORVEX_REAL_DATA names the folder that holds them, and
// without it the group is skipped.
//
// Each expected output was checked by hand against the bytes of its file:
// header fields and dates in the default zone, record offsets and sizes,
// category names, phone labels and every text in its own character set
// (cp1252 for the English and French files, Shift-JIS for the Japanese one).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/run_binary.h"

namespace {

namespace fs = std::filesystem;

struct RealRun {
  const char* database;  // file name in $QUORVEX_REAL_DATA
  std::vector<std::string> options;
  const char* expected;  // file in tests/real/ with the standard output, or
                         // nullptr when nothing goes there
  const char* err;       // the whole error stream
  int status;
};

const char kNoConverter[] =
    "quorvex: error: cannnot convert DB(type: 'DATA' creator: '%s')\n";

std::string noConverter(const char* creator) {
  char line[sizeof kNoConverter + 4];
  snprintf(line, sizeof line, kNoConverter, creator);
  return line;
}

const std::string kExpenseError = noConverter("exps");
const std::string kToDoError = noConverter("todo");

// The header and record list reports of every file, then the conversions.
// The real files hold no deleted record, and their attribute bytes are 0x40
// (the dirty bit): -deleted must change nothing.
const RealRun kRuns[] = {
    {"AddressDB-LifeDrive.pdb",
     {"-header"},
     "AddressDB-LifeDrive.header.out",
     "",
     0},
    {"AddressDB-LifeDrive.pdb",
     {"-recinf"},
     "AddressDB-LifeDrive.recinf.out",
     "",
     0},
    {"AddressDB-LifeDrive.pdb", {}, "AddressDB-LifeDrive.out", "", 0},
    {"AddressDB-LifeDrive.pdb", {"-deleted"}, "AddressDB-LifeDrive.out", "", 0},
    {"AddressDB-LifeDrive.pdb",
     {"-appinf"},
     "AddressDB-LifeDrive.appinf.out",
     "",
     0},
    {"AddressDB-Palm V-FR.pdb",
     {"-header"},
     "AddressDB-Palm_V-FR.header.out",
     "",
     0},
    {"AddressDB-Palm V-FR.pdb",
     {"-recinf"},
     "AddressDB-Palm_V-FR.recinf.out",
     "",
     0},
    {"AddressDB-Palm V-FR.pdb", {}, "AddressDB-Palm_V-FR.out", "", 0},
    {"AddressDB-Palm V-FR.pdb", {"-deleted"}, "AddressDB-Palm_V-FR.out", "", 0},
    {"AddressDB-Palm V-FR.pdb",
     {"-appinf"},
     "AddressDB-Palm_V-FR.appinf.out",
     "",
     0},
    {"AddressDB-Palm V-JP.pdb",
     {"-header"},
     "AddressDB-Palm_V-JP.header.out",
     "",
     0},
    {"AddressDB-Palm V-JP.pdb",
     {"-recinf"},
     "AddressDB-Palm_V-JP.recinf.out",
     "",
     0},
    {"AddressDB-Palm V-JP.pdb", {}, "AddressDB-Palm_V-JP.out", "", 0},
    {"AddressDB-Palm V-JP.pdb", {"-deleted"}, "AddressDB-Palm_V-JP.out", "", 0},
    {"AddressDB-Palm V-JP.pdb",
     {"-appinf"},
     "AddressDB-Palm_V-JP.appinf.out",
     "",
     0},
    {"DatebookDB.pdb", {"-header"}, "DatebookDB.header.out", "", 0},
    {"DatebookDB.pdb", {"-recinf"}, "DatebookDB.recinf.out", "", 0},
    {"DatebookDB.pdb", {}, "DatebookDB.out", "", 0},
    {"DatebookDB.pdb", {"-deleted"}, "DatebookDB.out", "", 0},
    {"DatebookDB.pdb",
     {"-date1", "20210217", "-date2", "20210219"},
     "DatebookDB.date-range.out",
     "",
     0},
    {"ExpenseDB.pdb", {"-header"}, "ExpenseDB.header.out", "", 0},
    {"ExpenseDB.pdb", {"-recinf"}, "ExpenseDB.recinf.out", "", 0},
    {"ExpenseDB.pdb", {}, nullptr, kExpenseError.c_str(), 1},
    {"MemoDB.pdb", {"-header"}, "MemoDB.header.out", "", 0},
    {"MemoDB.pdb", {"-recinf"}, "MemoDB.recinf.out", "", 0},
    {"MemoDB.pdb", {}, "MemoDB.out", "", 0},
    {"MemoDB.pdb", {"-deleted"}, "MemoDB.out", "", 0},
    {"MemoDB.pdb",
     {"-appinf", "-separator"},
     "MemoDB.appinf-separator.out",
     "",
     0},
    {"OnBoardHeaderV40.pdb", {"-header"}, "OnBoardHeaderV40.header.out", "", 0},
    {"OnBoardHeaderV40.pdb", {"-recinf"}, "OnBoardHeaderV40.recinf.out", "", 0},
    {"OnBoardHeaderV40.pdb", {}, "OnBoardHeaderV40.out", "", 0},
    {"OnBoardHeaderV40.pdb",
     {"-deleted", "-v"},
     "OnBoardHeaderV40.out",
     "\n............\n",
     0},
    {"ToDoDB.pdb", {"-header"}, "ToDoDB.header.out", "", 0},
    {"ToDoDB.pdb", {"-recinf"}, "ToDoDB.recinf.out", "", 0},
    {"ToDoDB.pdb", {}, nullptr, kToDoError.c_str(), 1},
};

Bytes slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in),
               std::istreambuf_iterator<char>());
}

std::string testName(const testing::TestParamInfo<RealRun>& info) {
  std::string name = info.param.database;
  name = name.substr(0, name.find('.'));
  for (const std::string& option : info.param.options) name += "_" + option;
  for (char& c : name) {
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

void PrintTo(const RealRun& run, std::ostream* os) {
  *os << run.database;
  for (const std::string& option : run.options) *os << ' ' << option;
}

class RealData : public testing::TestWithParam<RealRun> {};

TEST_P(RealData, OutputMatchesTheCheckedCopy) {
  const char* folder = getenv("QUORVEX_REAL_DATA");
  if (folder == nullptr || *folder == '\0' || !fs::is_directory(folder)) {
    GTEST_SKIP() << "QUORVEX_REAL_DATA does not name the folder of real "
                    "databases; the real-data group is skipped";
  }
  const RealRun& run = GetParam();
  const fs::path source = fs::path(folder) / run.database;
  ASSERT_TRUE(fs::is_regular_file(source)) << source << " is missing";

  // A copy under its own name, so that the reports show the bare name.
  Scratch dir;
  dir.write(run.database, slurp(source));
  std::vector<std::string> args = run.options;
  args.push_back(run.database);
  const RunResult r = runQuorvex(dir, args);

  std::string expected;
  if (run.expected != nullptr) {
    const fs::path file = fs::path(QUORVEX_REAL_EXPECTED) / run.expected;
    ASSERT_TRUE(fs::is_regular_file(file)) << file << " is missing";
    const Bytes bytes = slurp(file);
    expected.assign(bytes.begin(), bytes.end());
  }
  EXPECT_EQ(r.status, run.status);
  EXPECT_EQ(r.err, run.err);
  EXPECT_EQ(r.out, expected);
}

INSTANTIATE_TEST_SUITE_P(Files, RealData, testing::ValuesIn(kRuns), testName);

}  // namespace
