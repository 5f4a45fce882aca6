// The sample databases cut at every length from 0 to their size and run
// through the program. Whatever is missing, a run ends with status 0 or
// 1 (never a signal), the error stream holds nothing after the first error
// line but the closing progress mark of -v, and the output stays within a
// small multiple of the input's size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/clean_end.h"
#include "tests/run_binary.h"
#include "tests/sample_databases.h"

namespace {

using Options = std::vector<std::string>;

// The open fails when the file ends inside the header or the first 1025
// entries of the record list.
size_t shortestOpenable(const PdbFixture& db) {
  const size_t entries = db.entries.size() < 1025 ? db.entries.size() : 1025;
  return 78 + entries * (db.isResourceDb() ? 10 : 8);
}

struct SweepCase {
  const char* name;
  PdbFixture (*make)();
  Options options;
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

// Every sample but two: the long record list, whose 1025 entries would make
// thousands of runs that show nothing the short lists do not, and the Doc
// of examples/, for which the short compressed one stands.
const SweepCase kCases[] = {
    {"MemoWalk", memoSample, {"-v", "-separator", "-deleted"}},
    {"MemoAppInf", memoSample, {"-appinf", "-v"}},
    {"MemoEdges", memoEdgesSample, {"-appinf", "-separator", "-deleted", "-v"}},
    {"Address", addressSample, {"-appinf", "-deleted", "-v"}},
    {"AddressEdges", addressEdgesSample, {"-appinf", "-deleted", "-v"}},
    {"DatebookWalk", datebookSample, {"-v", "-deleted"}},
    {"DatebookRange",
     datebookEdgesSample,
     {"-date1", "20010201", "-date2", "20010228"}},
    {"DatebookEdges", datebookEdgesSample, {"-v", "-deleted"}},
    {"DatebookRecordList", datebookSample, {"-recinf", "-v"}},
    {"PlainDoc", plainDocSample, {"-v", "-deleted"}},
    {"CompressedDoc", packedDocSample, {"-v", "-deleted"}},
    {"ResourceHeader", resourceSample, {"-header", "-v"}},
    {"ResourceList", resourceSample, {"-recinf", "-v"}},
};

class Sweep : public testing::TestWithParam<SweepCase> {};

TEST_P(Sweep, EveryCutEndsCleanly) {
  const SweepCase& c = GetParam();
  const PdbFixture db = c.make();
  const Bytes whole = db.build();
  Options args = c.options;
  args.push_back("db.pdb");
  Scratch dir;
  for (size_t length = 0; length <= whole.size(); ++length) {
    dir.write("db.pdb", Bytes(whole.begin(), whole.begin() + length));
    const RunResult r = runQuorvexSeparately(dir, args);
    ASSERT_TRUE(cleanEnd(r, length, c.options))
        << "cut at " << length << " of " << whole.size() << " with "
        << joined(c.options) << "\nstdout: " << r.out << "\nstderr: " << r.err;
    EXPECT_EQ(r.status, length < shortestOpenable(db) ? 1 : 0)
        << "cut at " << length;
    if (length == whole.size()) {
      EXPECT_EQ(r.err.find(kErrorStart), std::string::npos)
          << "the whole database is sound: " << r.err;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, Sweep, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SweepCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
