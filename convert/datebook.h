#ifndef QUORVEX_CONVERT_DATEBOOK_H_
#define QUORVEX_CONVERT_DATEBOOK_H_

#include "pdb/palmdb.h"

// Datebook databases (DATA/date): one line of seven quoted fields per
// appointment whose date key lies between date1 and date2 (either may be
// nullptr, meaning no bound).
void convertDatebook(const PalmDb* db, int verbose, int markDeleted,
                     const char* date1, const char* date2);

#endif  // QUORVEX_CONVERT_DATEBOOK_H_
