// What quorvex-export must make of a database cut short: from the whole
// file, which records lie whole in the first bytes and which ones the walk
// reads but cannot have whole; and, from a run, whether it kept to that.
#ifndef QUORVEX_TESTS_SALVAGE_CHECK_H_
#define QUORVEX_TESTS_SALVAGE_CHECK_H_

#include <cstddef>
#include <set>
#include <string>

#include "tests/pdb_writer.h"
#include "tests/run_binary.h"

struct CutRecords {
  // Deleted records count only withDeleted: else the walk passes them over.
  bool headerWhole = false;
  std::set<int> whole;  // entry and bytes inside the cut
  // Not whole, and so to be reported: all but the last entry, which runs to
  // whatever end the file has.
  std::set<int> mustReport;
};

CutRecords cutRecords(const Bytes& whole, size_t length, bool withDeleted);

// The indexes the error stream reports as left out because they cannot be
// read, from "record N: ..." and "records A to B: ..." lines.
std::set<int> reportedUnreadable(const std::string& err);

// Checks one run of quorvex-export on the cut file: status 0 with a file
// and no record left out, status 1 with a file and the unreadable records
// reported (none of them whole, none that cannot be whole missing), or
// status 1 with no file and one error line, which only a cut header (or,
// with headerRecord, as for Doc, a cut record 0) may give. fileWritten says
// whether the output appeared. Returns what is wrong, or "".
std::string salvageFault(const CutRecords& cut, const RunResult& r,
                         bool fileWritten, const std::string& database,
                         bool headerRecord = false);

#endif  // QUORVEX_TESTS_SALVAGE_CHECK_H_
