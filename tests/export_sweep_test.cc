// quorvex-export on the sample databases of every kind cut at every length:
// each run ends with status 0 and a complete file of valid JSON (checked
// by Python's json module), or status 1, one error line naming the
// database, and no file at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/json_facts.h"
#include "tests/palm_os5_calendar_samples.h"
#include "tests/run_binary.h"
#include "tests/sample_databases.h"

namespace {

// A record of a few bytes becomes a JSON object of a few hundred (an
// Address record names all its fields and phones).
constexpr size_t kOutputPerInputByte = 200;
constexpr size_t kOutputConstant = 8192;

struct ExportSweepCase {
  const char* name;
  PdbFixture (*make)();
  std::vector<std::string> options;
};

void PrintTo(const ExportSweepCase& c, std::ostream* os) { *os << c.name; }

const ExportSweepCase kCases[] = {
    {"MemoJson", memoSample, {"-f", "json", "--deleted"}},
    {"MemoText", memoSample, {"--deleted"}},
    {"AddressJson", addressEdgesSample, {"-f", "json", "--deleted"}},
    {"DatebookJson", datebookEdgesSample, {"-f", "json", "--deleted"}},
    {"TodoJson", todoSample, {"-f", "json"}},
    {"PlainDocJson", plainDocSample, {"-f", "json"}},
    {"CompressedDocText", packedDocSample, {"--deleted"}},
    {"CompressedDocJson", packedDocSample, {"-f", "json"}},
    {"ResourcesJson", resourceSample, {}},
    {"CalendarJson", calendarEventsSample, {"-f", "json"}},
    {"TasksJson", tasksSample, {"-f", "json"}},
    {"ContactsJson", contactsEdgesSample, {"-f", "json", "--deleted"}},
    {"ContactsVcf", contactsEdgesSample, {"--deleted"}},
    {"ExpenseJson", expenseEdgesSample, {"--deleted"}},
    {"ExpenseCsv", expenseEdgesSample, {"-f", "csv", "--deleted"}},
};

class ExportSweep : public testing::TestWithParam<ExportSweepCase> {};

TEST_P(ExportSweep, EveryCutEndsInAWholeFileOrOneError) {
  const ExportSweepCase& c = GetParam();
  const Bytes whole = c.make().build();
  const bool json = std::string(c.name).find("Json") != std::string::npos;
  Scratch dir;
  std::vector<std::string> written;
  for (size_t length = 0; length <= whole.size(); ++length) {
    dir.write("db.pdb", Bytes(whole.begin(), whole.begin() + length));
    const std::string out = "cut-" + std::to_string(length) + ".out";
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"-o", out, "db.pdb"});
    const RunResult r = runExport(dir, args);
    const std::string file = readFile(dir.path(out));
    ASSERT_TRUE(r.status == 0 || r.status == 1)
        << "cut at " << length << ": status " << r.status << "\n"
        << r.err;
    ASSERT_EQ(r.out, "");
    if (r.status == 0) {
      ASSERT_EQ(r.err, "") << "cut at " << length;
      ASSERT_LE(file.size(), kOutputPerInputByte * length + kOutputConstant);
      if (json) written.push_back(dir.path(out));
    } else {
      ASSERT_EQ(r.err.rfind("quorvex-export: db.pdb: ", 0), 0u) << r.err;
      ASSERT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
      ASSERT_EQ(filesBelow(dir.dir()).count(out), 0u)
          << "cut at " << length << " left " << out;
    }
    if (length == whole.size()) {
      ASSERT_EQ(r.status, 0) << "the whole database is sound: " << r.err;
    }
  }
  if (written.empty()) return;
  // One run of the parser for all the files.
  EXPECT_EQ(invalidJsonFiles(written), "");
}

INSTANTIATE_TEST_SUITE_P(
    AllKinds, ExportSweep, testing::ValuesIn(kCases),
    [](const testing::TestParamInfo<ExportSweepCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
