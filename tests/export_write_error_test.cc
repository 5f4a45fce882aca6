// Outputs that cannot be written whole: a full device and a file-size
// limit, for every format. Each ends with one line "cannot write the
// output: ...", status 1, and no file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/doc_records.h"
#include "tests/palm_os5_calendar_samples.h"
#include "tests/run_binary.h"
#include "tests/sample_databases.h"

namespace {

// The sample's records over and over, each with a unique id of its own,
// for an output of some hundred kilobytes: more than the writers buffer.
PdbFixture repeated(PdbFixture db, size_t times) {
  const std::vector<PdbEntry> once = db.entries;
  db.entries.clear();
  for (size_t k = 0; k < times; ++k) {
    for (PdbEntry e : once) {
      e.uid = static_cast<uint32_t>(db.entries.size() + 1);
      db.entries.push_back(e);
    }
  }
  return db;
}

struct FormatCase {
  const char* name;
  PdbFixture (*database)();
  std::vector<std::string> options;
  const char* output;  // the file -o names
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

const FormatCase kFormats[] = {
    {"Json",
     [] { return repeated(addressSample(), 1500); },
     {"-f", "json"},
     "out.json"},
    {"MemoText", [] { return repeated(memoSample(), 8000); }, {}, "out.txt"},
    {"DocText",
     [] { return docBook("Book", sampleProse(400000), kDocCompressed); },
     {},
     "out.txt"},
    {"DatebookIcs",
     [] { return repeated(datebookSample(), 1500); },
     {},
     "out.ics"},
    {"TasksIcs", [] { return repeated(tasksSample(), 2000); }, {}, "out.ics"},
    {"CalendarIcs",
     [] { return repeated(calendarEventsSample(), 1500); },
     {},
     "out.ics"},
    {"TodoIcs", [] { return repeated(todoSample(), 2000); }, {}, "out.ics"},
    {"ContactsVcf",
     [] { return repeated(contactsEdgesSample(), 600); },
     {},
     "out.vcf"},
    {"ExpenseCsv",
     [] { return repeated(expenseEdgesSample(), 4000); },
     {"-f", "csv"},
     "out.csv"},
    {"AddressVcf",
     [] { return repeated(addressSample(), 1500); },
     {},
     "out.vcf"},
};

// A full device and a size limit are set up for the program itself, not
// for a launcher such as wine.
bool underALauncher() { return getenv("QUORVEX_LAUNCHER") != nullptr; }
constexpr const char* kNoLimits = "the limits are not set through a launcher";

class WriteError : public testing::TestWithParam<FormatCase> {
 protected:
  void SetUp() override {
    if (underALauncher()) GTEST_SKIP() << kNoLimits;
  }
};

constexpr unsigned long kLimit = 100000;

TEST_P(WriteError, FullDevice) {
  const FormatCase& c = GetParam();
  Scratch dir;
  dir.write("db.pdb", c.database());
  std::vector<std::string> args = c.options;
  args.push_back("db.pdb");
  const RunResult r = runExportLimited(dir, args, "/dev/full", 0);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "quorvex-export: db.pdb: cannot write the output: No space left "
            "on device\n");
}

TEST_P(WriteError, FileSizeLimit) {
  const FormatCase& c = GetParam();
  Scratch dir;
  dir.write("db.pdb", c.database());
  std::vector<std::string> args = c.options;
  args.insert(args.end(), {"-o", c.output, "db.pdb"});
  const RunResult whole = runExport(dir, args);
  ASSERT_EQ(whole.status, 0) << whole.err;
  ASSERT_GT(readFile(dir.path(c.output)).size(), 3 * kLimit);
  std::remove(dir.path(c.output).c_str());

  const RunResult r = runExportLimited(dir, args, "/dev/null", kLimit);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "quorvex-export: db.pdb: cannot write the output: File too "
            "large\n");
  EXPECT_EQ(filesBelow(dir.dir()), std::set<std::string>{"db.pdb"});
}

INSTANTIATE_TEST_SUITE_P(Formats, WriteError, testing::ValuesIn(kFormats),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                           return std::string(info.param.name);
                         });

// A memo longer than the limit: the memos before it stay, its own file
// does not.
TEST(WriteError, SplitFileSizeLimit) {
  if (underALauncher()) GTEST_SKIP() << kNoLimits;
  constexpr unsigned long kMemoLimit = 1000;
  PdbFixture db = memoSample();
  db.entries.resize(1);
  db.addRecord(textz("Long\n" + std::string(3 * kMemoLimit, 'x')));
  Scratch dir;
  dir.write("db.pdb", db);
  const RunResult r = runExportLimited(dir, {"--split", "-o", "out", "db.pdb"},
                                       "/dev/null", kMemoLimit);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "quorvex-export: db.pdb: cannot write the output: File too "
            "large\n");
  EXPECT_EQ(filesBelow(dir.path("out")),
            (std::set<std::string>{"Business/", "Business/Shopping.txt",
                                   "Unfiled/"}));
}

}  // namespace
