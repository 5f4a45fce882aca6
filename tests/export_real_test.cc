// quorvex-export on the databases from real handhelds ($QUORVEX_REAL_DATA
// names their folder; the group is skipped without it): each cut at many
// lengths is salvaged or gives one error (a sweep: thousands of runs), and
// the whole folder goes out in
// one run with --split and with -f ics, each database in its own format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/run_binary.h"
#include "tests/salvage_check.h"

namespace fs = std::filesystem;

namespace {

// The real databases, each with what a folder run makes of it by default.
struct RealDatabase {
  const char* file;
  const char* output;  // in the folder, or the folder of its memos
};

const RealDatabase kReal[] = {
    {"AddressDB-LifeDrive.pdb", "AddressDB-LifeDrive.vcf"},
    {"AddressDB-Palm V-FR.pdb", "AddressDB-Palm V-FR.vcf"},
    {"AddressDB-Palm V-JP.pdb", "AddressDB-Palm V-JP.vcf"},
    {"DatebookDB.pdb", "DatebookDB.ics"},
    {"ExpenseDB.pdb", "ExpenseDB.json"},
    {"MemoDB.pdb", "MemoDB.txt"},
    {"OnBoardHeaderV40.pdb", "OnBoardHeaderV40.txt"},
    {"ToDoDB.pdb", "ToDoDB.ics"},
};

const char* realFolder() {
  const char* folder = std::getenv("QUORVEX_REAL_DATA");
  if (folder == nullptr || *folder == '\0' || !fs::is_directory(folder)) {
    return nullptr;
  }
  return folder;
}

Bytes slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A copy of every real database in dir, under its own name.
std::vector<std::string> copyAll(const Scratch& dir, const char* folder) {
  std::vector<std::string> names;
  for (const RealDatabase& d : kReal) {
    dir.write(d.file, slurp(fs::path(folder) / d.file));
    names.push_back(d.file);
  }
  return names;
}

constexpr size_t kCutsPerFile = 60;

TEST(ExportRealSweep, EveryCutIsSalvagedOrGivesOneError) {
  const char* folder = realFolder();
  if (folder == nullptr) GTEST_SKIP() << "QUORVEX_REAL_DATA is not set";
  Scratch dir;
  for (const RealDatabase& d : kReal) {
    const Bytes whole = slurp(fs::path(folder) / d.file);
    const bool doc = std::string(d.file).rfind("OnBoard", 0) == 0;
    // The header and record list byte by byte, then even steps.
    std::set<size_t> lengths;
    for (size_t n = 0; n < 120 && n <= whole.size(); n += 3) lengths.insert(n);
    for (size_t k = 0; k <= kCutsPerFile; ++k) {
      lengths.insert(whole.size() * k / kCutsPerFile);
    }
    for (size_t length : lengths) {
      dir.write("db.pdb", Bytes(whole.begin(), whole.begin() + length));
      const std::string out = "cut-" + std::to_string(length);
      const RunResult r = runExport(dir, {"--deleted", "-o", out, "db.pdb"});
      const bool written = filesBelow(dir.dir()).count(out) != 0;
      ASSERT_EQ(salvageFault(cutRecords(whole, length, true), r, written,
                             "db.pdb", doc),
                "")
          << d.file << " cut at " << length << "\n"
          << r.err;
      if (written) fs::remove(dir.path(out));
    }
  }
}

TEST(ExportReal, WholeFolderWithSplitAndWithIcs) {
  const char* folder = realFolder();
  if (folder == nullptr) GTEST_SKIP() << "QUORVEX_REAL_DATA is not set";
  Scratch dir;
  const std::vector<std::string> names = copyAll(dir, folder);
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"--split", "-v", "-o", "split"},
        std::vector<std::string>{"-f", "ics", "-v", "-o", "ics/"}}) {
    std::vector<std::string> args = options;
    args.insert(args.end(), names.begin(), names.end());
    const RunResult r = runExport(dir, args);
    const bool split = options[0] == "--split";
    EXPECT_EQ(r.status, 0) << r.err;
    // -v's last line; the ones before it say each database's character set.
    const std::string summary = "quorvex-export: 8 of 8 databases exported\n";
    ASSERT_GE(r.err.size(), summary.size());
    EXPECT_EQ(r.err.substr(r.err.size() - summary.size()), summary) << r.err;
    std::set<std::string> expected;
    for (const RealDatabase& d : kReal) {
      const std::string name = d.output;
      const std::string stem = name.substr(0, name.rfind('.'));
      const bool takesSplit =
          name.find(".json") == std::string::npos && stem != "OnBoardHeaderV40";
      if (split && takesSplit) {
        expected.insert(stem + "/");
      } else {
        expected.insert(name);
      }
    }
    std::set<std::string> top;
    for (const std::string& f : filesBelow(dir.path(split ? "split" : "ics"))) {
      if (f.find('/') == std::string::npos || f.find('/') == f.size() - 1) {
        top.insert(f);
      }
    }
    EXPECT_EQ(top, expected);
    // The tasks as one calendar, or as one calendar per task.
    std::vector<std::string> calendars = {"ics/ToDoDB.ics"};
    if (split) {
      calendars.clear();
      for (const std::string& f : filesBelow(dir.path("split/ToDoDB"))) {
        calendars.push_back("split/ToDoDB/" + f);
      }
    }
    EXPECT_FALSE(calendars.empty());
    for (const std::string& c : calendars) {
      EXPECT_EQ(readFile(dir.path(c)).rfind("BEGIN:VCALENDAR\r\n", 0), 0u) << c;
    }
  }
}

}  // namespace
