#ifndef QUORVEX_REPORTS_RECORD_LIST_REPORT_H_
#define QUORVEX_REPORTS_RECORD_LIST_REPORT_H_

#include "pdb/palmdb.h"

// The -recinf report: two heading lines, then one line per record-list
// entry; progress marks under verbose.
void dumpRecInf(const PalmDb* db, int verbose);

#endif  // QUORVEX_REPORTS_RECORD_LIST_REPORT_H_
