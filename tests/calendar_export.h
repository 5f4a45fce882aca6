// Runs quorvex-export on one fixture database for the calendar and vCard
// tests, and takes its error stream apart into the records it reported.
#ifndef QUORVEX_TESTS_CALENDAR_EXPORT_H_
#define QUORVEX_TESTS_CALENDAR_EXPORT_H_

#include <string>
#include <vector>

#include "tests/pdb_writer.h"

struct CalendarExport {
  int status = -1;
  std::string out;  // the document on standard output
  std::string err;  // the error stream as it is
  // The lines "quorvex-export: db.pdb: record N: what" of the error stream
  // without their first two parts: "record N: what".
  std::string problems;
};

// The database is db.pdb; options come before it. Texts are read as UTF-8
// (the fixtures hold UTF-8) unless options name another character set.
CalendarExport exportCalendar(const PdbFixture& db,
                              std::vector<std::string> options = {});

#endif  // QUORVEX_TESTS_CALENDAR_EXPORT_H_
