/*
 * Works out what a shortened database should still yield and holds a run of the exporter against
 * it. cutRecords reads the header and record list of the whole file and sorts the indexes by
 * whether they survive the cut. salvageFault takes that result, gathers the indexes named in the
 * error text through reportedUnreadable, and returns the first mismatch it meets. Nothing here
 * runs the program or touches a file.
 */
#include "tests/salvage_check.h"

#include <sstream>
#include <vector>

namespace {

// Big-endian, without a bounds check: the caller must have four bytes from at.
uint32_t be32(const Bytes& b, size_t at) {
  return static_cast<uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 |
         b[at + 3];
}

// The phrases of the walk's reports of records that cannot be read.
bool isUnreadableReport(const std::string& line) {
  // These must match the exporter's wording, or a reported record counts as unreported.
  for (const char* p : {"lies outside the file", "record list is cut short",
                        "compressed text is damaged", "larger than 64 KB"}) {
    if (line.find(p) != std::string::npos) return true;
  }
  return false;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string text(const std::set<int>& s) {
  std::string t;
  for (int i : s) t += " " + std::to_string(i);
  return "{" + t + " }";
}

}  // namespace

CutRecords cutRecords(const Bytes& whole, size_t length, bool withDeleted) {
  CutRecords cut;
  constexpr size_t kHeader = 78;
  cut.headerWhole = length >= kHeader;
  if (whole.size() < kHeader) return cut;
  const bool resources = (whole[33] & 1) != 0;
  const size_t entrySize = resources ? 10 : 8;
  const int n = whole[76] << 8 | whole[77];
  for (int i = 0; i < n; ++i) {
    const size_t at = kHeader + i * entrySize;
    // A record ends where the next one starts, and the start stands at byte 0 of a record entry
    // but byte 6 of a resource entry. With two plain records the entries lie at 78 and 86, so the
    // end of record 0 is read at 86.
    const uint32_t end = i + 1 < n
                             ? be32(whole, at + entrySize + (resources ? 6 : 0))
                             : static_cast<uint32_t>(whole.size());
    const bool deleted = !resources && (whole[at + 4] & 0x80) != 0;
    if (deleted && !withDeleted) continue;
    if (at + entrySize <= length && end <= length) {
      cut.whole.insert(i);
    } else if (i + 1 < n) {
      cut.mustReport.insert(i);
    }
  }
  return cut;
}

std::set<int> reportedUnreadable(const std::string& err) {
  std::set<int> indexes;
  for (const std::string& line : linesOf(err)) {
    if (!isUnreadableReport(line)) continue;
    int first = 0;
    int last = 0;
    const size_t at = line.find(": record");
    if (at == std::string::npos) continue;
    // The range form is tried first and counts both ends: "records 3 to 5" gives 3, 4 and 5. The
    // single form cannot match it, because of the "s".
    if (std::sscanf(line.c_str() + at, ": records %d to %d", &first, &last) ==
        2) {
      for (int i = first; i <= last; ++i) indexes.insert(i);
    } else if (std::sscanf(line.c_str() + at, ": record %d", &first) == 1) {
      indexes.insert(first);
    }
  }
  return indexes;
}

std::string salvageFault(const CutRecords& cut, const RunResult& r,
                         bool fileWritten, const std::string& database,
                         bool headerRecord) {
  const std::string prefix = "quorvex-export: " + database + ": ";
  const std::vector<std::string> lines = linesOf(r.err);
  if (!r.out.empty()) return "output on standard output";
  for (const std::string& line : lines) {
    if (line.compare(0, prefix.size(), prefix) != 0) {
      return "a line that names no database: " + line;
    }
  }
  if (!fileWritten) {
    if (r.status != 1) return "no file, status " + std::to_string(r.status);
    if (lines.size() != 1) return "no file and not one error line";
    // After a whole header, no file is acceptable only if record 0 is required and did not
    // survive.
    if (cut.headerWhole && !(headerRecord && cut.whole.count(0) == 0)) {
      return "no file from a whole header: " + r.err;
    }
    return "";
  }
  if (!cut.headerWhole) return "a file from a cut header";
  const std::set<int> reported = reportedUnreadable(r.err);
  for (int i : reported) {
    if (cut.whole.count(i) != 0) {
      return "whole record " + std::to_string(i) + " reported unreadable";
    }
  }
  for (int i : cut.mustReport) {
    if (reported.count(i) == 0) {
      return "record " + std::to_string(i) + " is not whole, not reported " +
             text(reported);
    }
  }
  // Follows the reports, not the cut, so a reported last record also calls for status 1.
  const int expected = reported.empty() ? 0 : 1;
  if (r.status != expected) {
    return "status " + std::to_string(r.status) + " with unreadable " +
           text(reported);
  }
  return "";
}
