// Calendar records as a Palm Z22 (Palm OS 5.4.9) wrote them, from the
// published hex dumps of test events made on the device (see
// docs/palm-os5-formats.md): with the bytes the device leaves uncleared.
#ifndef QUORVEX_TESTS_Z22_CALENDAR_RECORDS_H_
#define QUORVEX_TESTS_Z22_CALENDAR_RECORDS_H_

#include "tests/pdb_writer.h"

struct Z22Record {
  const char* name;
  const char* hex;
};

// Daily, every two days, the last Friday of the month, weekly, yearly, the
// second Tuesday, monthly, a detached occurrence, an untimed event, an
// event in the Chicago zone, an "all day" event, and one in another
// category.
extern const Z22Record kZ22Records[12];

// CalendarDB-PDat with the twelve records, uids 1 to 12, the last in
// category 1.
PdbFixture z22CalendarDb();

#endif  // QUORVEX_TESTS_Z22_CALENDAR_RECORDS_H_
