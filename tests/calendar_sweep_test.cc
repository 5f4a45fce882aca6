// The calendar and vCard writers on the sample databases cut at every
// length: each run ends with a whole document of content lines and one
// report per record that was changed or left out (status 1 when one could
// not be read), or with status 1, one error line and no file.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/palm_os5_calendar_samples.h"
#include "tests/run_binary.h"
#include "tests/salvage_check.h"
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

// Every line of the error stream is a report of a record or of records.
bool onlyRecordReports(const std::string& err) {
  static const std::string kPrefix = "quorvex-export: db.pdb: record";
  std::vector<std::string> lines;
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  for (size_t i = 0; i < lines.size(); ++i) {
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
    const bool fileWritten = filesBelow(dir.dir()).count(out) != 0;
    ASSERT_EQ(
        salvageFault(cutRecords(whole, length, true), r, fileWritten, "db.pdb"),
        "")
        << "cut at " << length << "\n"
        << r.err;
    if (fileWritten) {
      ASSERT_TRUE(onlyRecordReports(r.err)) << "cut at " << length << r.err;
      ASSERT_TRUE(wholeContentLines(file)) << "cut at " << length;
      // A vCard file of no entry is empty.
      if (!file.empty() || std::string(c.begin) == "BEGIN:VCALENDAR") {
        ASSERT_EQ(file.rfind(std::string(c.begin) + "\r\n", 0), 0u);
        ASSERT_EQ(file.substr(file.size() - std::string(c.end).size() - 2),
                  std::string(c.end) + "\r\n");
      }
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
