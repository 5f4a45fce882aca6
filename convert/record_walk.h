// One step of a converter's walk: entry j and its bytes, or the error line
// that ends the walk.
#ifndef QUORVEX_CONVERT_RECORD_WALK_H_
#define QUORVEX_CONVERT_RECORD_WALK_H_

#include "pdb/palmdb.h"

// Fills rec with entry j and reads its bytes into recordBuffer. On failure
// prints the "cannnot read RecInf" or "cannnot read Record" line and returns
// false.
bool fetchRecord(const PalmDb* db, int j, RecInf* rec);

#endif  // QUORVEX_CONVERT_RECORD_WALK_H_
