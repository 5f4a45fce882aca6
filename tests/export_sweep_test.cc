// quorvex-export on the sample databases of every kind cut at every length:
// each run writes a complete file (valid JSON, checked by Python's json
// module) that holds every record whose bytes lie whole in the cut file,
// with status 0, or 1 and a line for each record left out; or it writes no
// file, one error line naming the database and status 1.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/json_facts.h"
#include "tests/palm_os5_calendar_samples.h"
#include "tests/run_binary.h"
#include "tests/salvage_check.h"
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

TEST_P(ExportSweep, EveryCutIsSalvagedOrGivesOneError) {
  const ExportSweepCase& c = GetParam();
  const Bytes whole = c.make().build();
  const std::string name = c.name;
  const bool json = name.find("Json") != std::string::npos;
  const bool doc = name.find("Doc") != std::string::npos;
  bool withDeleted = false;
  for (const std::string& o : c.options) withDeleted |= o == "--deleted";
  Scratch dir;
  std::vector<std::string> written;
  for (size_t length = 0; length <= whole.size(); ++length) {
    dir.write("db.pdb", Bytes(whole.begin(), whole.begin() + length));
    const std::string out = "cut-" + std::to_string(length) + ".out";
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"-o", out, "db.pdb"});
    const RunResult r = runExport(dir, args);
    const std::string file = readFile(dir.path(out));
    const bool fileWritten = filesBelow(dir.dir()).count(out) != 0;
    const CutRecords cut = cutRecords(whole, length, withDeleted);
    ASSERT_EQ(salvageFault(cut, r, fileWritten, "db.pdb", doc), "")
        << "cut at " << length << "\n"
        << r.err;
    if (!fileWritten) continue;
    ASSERT_LE(file.size(), kOutputPerInputByte * length + kOutputConstant);
    if (json) written.push_back(dir.path(out));
    if (json && !doc) {
      // Every whole record is in the document.
      const JsonFacts j = parseJson(file);
      std::set<int> indexes;
      for (int k = 0; k < j.count("records"); ++k) {
        indexes.insert(std::stoi(j["records." + std::to_string(k) + ".index"]));
      }
      for (int i : cut.whole) {
        ASSERT_EQ(indexes.count(i), 1u)
            << "cut at " << length << ": record " << i << " is missing";
      }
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
