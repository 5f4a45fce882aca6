// Sample databases of the Calendar and the Tasks of Palm OS 5, for the
// sweeps, the fuzzer's seeds and the clients' stage.
#ifndef QUORVEX_TESTS_PALM_OS5_CALENDAR_SAMPLES_H_
#define QUORVEX_TESTS_PALM_OS5_CALENDAR_SAMPLES_H_

#include "tests/pdb_writer.h"

// Calendar: the Z22's records, a weekly event in a zone of its own rules
// (Atlantis), one in Berlin with an alarm, and one with a block of a tag
// nobody knows.
PdbFixture calendarEventsSample();

// Tasks: one with a due date, a note and a category, a completed one, a
// weekly one, one with an alarm a day ahead.
PdbFixture tasksSample();

#endif  // QUORVEX_TESTS_PALM_OS5_CALENDAR_SAMPLES_H_
