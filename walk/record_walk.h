// One step of a walk over the records: entry j and its bytes, or the error
// line that ends the walk.
#ifndef QUORVEX_WALK_RECORD_WALK_H_
#define QUORVEX_WALK_RECORD_WALK_H_

#include "pdb/palmdb.h"

// The error lines that end a walk, filled with the program name and the
// record index.
constexpr const char* kRecInfErrorFormat =
    "%s: error: cannnot read RecInf RecNo: %d\n";
constexpr const char* kRecordErrorFormat =
    "%s: error: cannnot read Record RecNo: %d\n";

// Fills rec with entry j and reads its bytes into recordBuffer. On failure
// prints the "cannnot read RecInf" or "cannnot read Record" line and returns
// false.
bool fetchRecord(const PalmDb* db, int j, RecInf* rec);

// The same without the copy: *bytes points at the record's bytes in the
// reader's buffer, at most kRecordBufferSize of them, until the next lookup.
bool findRecord(const PalmDb* db, int j, RecInf* rec, const uint8_t** bytes);

#endif  // QUORVEX_WALK_RECORD_WALK_H_
