// One step of a converter's walk: entry j and its bytes, or the error line
// that ends the walk.
#ifndef QUORVEX_CONVERT_RECORD_WALK_H_
#define QUORVEX_CONVERT_RECORD_WALK_H_

#include <cstdint>

#include "pdb/palmdb.h"

enum class Fetch : uint8_t { kRead, kNoRecInf, kNoRecord };

// Fills rec with entry j and reads its bytes into buffer, printing nothing.
Fetch fetchRecordInto(const PalmDb* db, int j, RecInf* rec, uint8_t* buffer,
                      uint32_t capacity);

// The "cannnot read RecInf" or "cannnot read Record" line of a failed fetch.
void reportFetchFailure(Fetch failure, int j);

// Fills rec with entry j and reads its bytes into recordBuffer. On failure
// prints the error line and returns false.
bool fetchRecord(const PalmDb* db, int j, RecInf* rec);

#endif  // QUORVEX_CONVERT_RECORD_WALK_H_
