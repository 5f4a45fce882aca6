// The calendar and vCard writers on the sample databases cut at every
// length: each run ends with status 0, a whole document of content lines
// and one report per record that was changed or left out, or with status
// 1, one error line after those reports and no file.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/palm_os5_calendar_samples.h"
#include "tests/run_binary.h"
#include "tests/sample_databases.h"

namespace {

struct CalendarSweepCase {
  const char* name;
  PdbFixture (*make)();
  const char* begin;  // the first and the last line of a whole document
  const char* end;
};

void PrintTo(const CalendarSweepCase& c, std::ostream* os) { *os << c.name; }

const CalendarSweepCase kCases[] = {
    {"DatebookIcs", datebookSample, "BEGIN:VCALENDAR", "END:VCALENDAR"},
    {"DatebookEdgesIcs", datebookEdgesSample, "BEGIN:VCALENDAR",
     "END:VCALENDAR"},
    {"TodoIcs", todoSample, "BEGIN:VCALENDAR", "END:VCALENDAR"},
    {"CalendarIcs", calendarEventsSample, "BEGIN:VCALENDAR", "END:VCALENDAR"},
    {"TasksIcs", tasksSample, "BEGIN:VCALENDAR", "END:VCALENDAR"},
    {"AddressEdgesVcf", addressEdgesSample, "BEGIN:VCARD", "END:VCARD"},
};

// Every line ends in CR LF and holds at most 75 octets.
bool wholeContentLines(const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos || end - start > 75) return false;
    if (text.find('\n', start) < end) return false;
    start = end + 2;
  }
  return true;
}

// Every line of the error stream but the last skipped ones is a report of
// a record.
bool onlyRecordReports(const std::string& err, int skipped = 0) {
  static const std::string kPrefix = "quorvex-export: db.pdb: record ";
  std::vector<std::string> lines;
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  for (size_t i = 0; i + skipped < lines.size(); ++i) {
    if (lines[i].compare(0, kPrefix.size(), kPrefix) != 0) return false;
  }
  return true;
}

class CalendarSweep : public testing::TestWithParam<CalendarSweepCase> {};

TEST_P(CalendarSweep, EveryCutEndsInAWholeDocumentOrOneError) {
  const CalendarSweepCase& c = GetParam();
  const Bytes whole = c.make().build();
  Scratch dir;
  for (size_t length = 0; length <= whole.size(); ++length) {
    dir.write("db.pdb", Bytes(whole.begin(), whole.begin() + length));
    const std::string out = "cut-" + std::to_string(length);
    const RunResult r = runExport(dir, {"--deleted", "-o", out, "db.pdb"});
    const std::string file = readFile(dir.path(out));
    ASSERT_TRUE(r.status == 0 || r.status == 1)
        << "cut at " << length << ": status " << r.status << "\n"
        << r.err;
    if (r.status == 0) {
      ASSERT_TRUE(onlyRecordReports(r.err)) << "cut at " << length << r.err;
      ASSERT_TRUE(wholeContentLines(file)) << "cut at " << length;
      // A vCard file of no entry is empty.
      if (!file.empty() || std::string(c.begin) == "BEGIN:VCALENDAR") {
        ASSERT_EQ(file.rfind(std::string(c.begin) + "\r\n", 0), 0u);
        ASSERT_EQ(file.substr(file.size() - std::string(c.end).size() - 2),
                  std::string(c.end) + "\r\n");
      }
    } else {
      const size_t last = r.err.rfind('\n', r.err.size() - 2) + 1;
      ASSERT_EQ(r.err.compare(last, 24, "quorvex-export: db.pdb: "), 0)
          << r.err;
      ASSERT_TRUE(onlyRecordReports(r.err, 1)) << r.err;
      ASSERT_EQ(filesBelow(dir.dir()).count(out), 0u);
    }
    if (length == whole.size()) {
      ASSERT_EQ(r.status, 0) << "the whole database is sound: " << r.err;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Calendars, CalendarSweep, testing::ValuesIn(kCases),
    [](const testing::TestParamInfo<CalendarSweepCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
