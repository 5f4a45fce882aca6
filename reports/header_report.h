#ifndef QUORVEX_REPORTS_HEADER_REPORT_H_
#define QUORVEX_REPORTS_HEADER_REPORT_H_

#include "pdb/palmdb.h"

// The -header report: every header field in eleven lines on standard output.
// verbose has no effect; nothing goes to the error stream.
void dumpHeader(const PalmDb* db, int verbose);

// The line that opens both structure reports.
void printFileLine(const PalmDb* db);
const char* kindName(const PalmDb* db);

#endif  // QUORVEX_REPORTS_HEADER_REPORT_H_
