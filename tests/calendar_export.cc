/*
 * Runs the export with UTF-8 as the first charset option and collects the error lines about
 * records.
 */
#include "tests/calendar_export.h"

#include <sstream>

#include "tests/run_binary.h"

CalendarExport exportCalendar(const PdbFixture& db,
                              std::vector<std::string> options) {
  static const std::string kRecordPrefix = "quorvex-export: db.pdb: record ";
  options.insert(options.begin(), {"--charset", "UTF-8"});
  const RunResult r = exportDb(db, options);
  CalendarExport e;
  e.status = r.status;
  e.out = r.out;
  e.err = r.err;
  std::istringstream lines(r.err);
  for (std::string line; std::getline(lines, line);) {
    if (line.compare(0, kRecordPrefix.size(), kRecordPrefix) == 0) {
      // Steps back 7 characters, the length of "record ", so that the line keeps that word before
      // its number.
      e.problems += line.substr(kRecordPrefix.size() - 7) + "\n";
    }
  }
  return e;
}
