// --split for calendars and address books: one file per item, named after
// its UID, each the document the whole export would give for that item
// alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/palm_os5_calendar_samples.h"
#include "tests/run_binary.h"
#include "tests/sample_databases.h"

namespace {

// The sample with a unique id of its own for each record.
PdbFixture withUniqueIds(PdbFixture db) {
  for (size_t i = 0; i < db.entries.size(); ++i) {
    db.entries[i].uid = static_cast<uint32_t>(0x100 + i);
  }
  return db;
}

struct ItemsCase {
  const char* name;
  PdbFixture (*database)();
  std::vector<std::string> options;
  const char* component;     // VEVENT, VTODO or VCARD
  bool recordZones = false;  // its records carry time zones of their own
};

void PrintTo(const ItemsCase& c, std::ostream* os) { *os << c.name; }

const ItemsCase kItemsCases[] = {
    {"Datebook", datebookSample, {}, "VEVENT"},
    {"DatebookEdges", datebookEdgesSample, {"--deleted"}, "VEVENT"},
    {"Todo", todoSample, {"--deleted"}, "VTODO"},
    {"Address", addressSample, {}, "VCARD"},
    {"AddressEdges", addressEdgesSample, {}, "VCARD"},
    {"Contacts", contactsEdgesSample, {}, "VCARD"},
    {"Tasks", tasksSample, {"--deleted"}, "VTODO"},
    {"Calendar", calendarEventsSample, {"--deleted"}, "VEVENT", true},
};

// The whole export cut into its items: each file is the calendar's frame
// (its lines before the first component, VTIMEZONE and all, and its last
// line) around one component, or one card alone; its name is the UID.
void expectOneFilePerItem(const ItemsCase& c) {
  Scratch dir;
  dir.write("db.pdb", withUniqueIds(c.database()));
  std::vector<std::string> whole = c.options;
  whole.push_back("db.pdb");
  const RunResult all = runExport(dir, whole);
  ASSERT_EQ(all.status, 0) << all.err;

  const std::string component = c.component;
  const bool card = component == "VCARD";
  const std::string begin = "BEGIN:" + component + "\r\n";
  const std::string end = "END:" + component + "\r\n";
  const size_t first = all.out.find(begin);
  ASSERT_NE(first, std::string::npos);
  const std::string frameStart = card ? "" : all.out.substr(0, first);
  const std::string frameEnd = card ? "" : "END:VCALENDAR\r\n";
  const std::string extension = card ? ".vcf" : ".ics";
  const bool zoned = std::find(c.options.begin(), c.options.end(),
                               "--timezone") != c.options.end();
  EXPECT_EQ(frameStart.find("BEGIN:VTIMEZONE\r\n") != std::string::npos,
            zoned || c.recordZones);
  std::map<std::string, std::string> expected;
  for (size_t at = first; at != std::string::npos;
       at = all.out.find(begin, at + 1)) {
    const size_t stop = all.out.find(end, at) + end.size();
    const std::string item = all.out.substr(at, stop - at);
    std::smatch uid;
    ASSERT_TRUE(std::regex_search(item, uid, std::regex("\r\nUID:([^\r]*)")));
    expected[uid[1].str() + extension] = frameStart + item + frameEnd;
  }

  std::vector<std::string> split = {"--split", "-o", "out"};
  split.insert(split.end(), whole.begin(), whole.end());
  const RunResult r = runExport(dir, split);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, all.err);
  std::set<std::string> names;
  for (const auto& e : expected) names.insert(e.first);
  ASSERT_EQ(filesBelow(dir.path("out")), names);
  for (const auto& e : expected) {
    EXPECT_EQ(readFile(dir.path("out/" + e.first)), e.second) << e.first;
  }
}

class SplitItems : public testing::TestWithParam<ItemsCase> {};

TEST_P(SplitItems, OneFilePerItemNamedAfterItsUid) {
  expectOneFilePerItem(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SplitItems, testing::ValuesIn(kItemsCases),
                         [](const testing::TestParamInfo<ItemsCase>& info) {
                           return std::string(info.param.name);
                         });

// Each file of a calendar in a zone has the zone's VTIMEZONE. (A group of
// its own: Windows has no zone database.)
TEST(IcsTimeZone, SplitFilesEachWithTheZone) {
  expectOneFilePerItem({"DatebookInZone",
                        datebookSample,
                        {"--timezone", "Europe/Berlin"},
                        "VEVENT"});
}

// A file of an earlier run stays unless --force is given; several
// databases each get a folder of their own.
TEST(SplitItems, ReplacesOnlyWithForceAndFoldersPerDatabase) {
  Scratch dir;
  dir.write("todo.pdb", withUniqueIds(todoSample()));
  dir.write("address.pdb", withUniqueIds(addressSample()));
  ASSERT_EQ(runExport(dir, {"--split", "-o", "out", "todo.pdb"}).status, 0);
  const std::set<std::string> files = filesBelow(dir.path("out"));
  ASSERT_FALSE(files.empty());
  const std::string first = *files.begin();
  const RunResult again = runExport(dir, {"--split", "-o", "out", "todo.pdb"});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err, "quorvex-export: todo.pdb: out/" + first +
                           " exists (--force replaces it)\n");
  EXPECT_EQ(
      runExport(dir, {"--split", "--force", "-o", "out", "todo.pdb"}).status,
      0);
  EXPECT_EQ(filesBelow(dir.path("out")), files);

  const RunResult both =
      runExport(dir, {"--split", "-o", "both", "todo.pdb", "address.pdb"});
  ASSERT_EQ(both.status, 0) << both.err;
  std::set<std::string> folders;
  for (const std::string& f : filesBelow(dir.path("both"))) {
    folders.insert(f.substr(0, f.find('/') + 1));
  }
  EXPECT_EQ(folders, (std::set<std::string>{"address/", "todo/"}));
}

}  // namespace
