/*
 * Reads one entry of a Palm database and its bytes in two steps, and keeps which step failed, so
 * that a quiet fetch and one that prints share the same code.
 */
#include "convert/record_walk.h"

#include "pdb/record_buffer.h"
#include "reports/output.h"

Fetch fetchRecordInto(const PalmDb* db, int j, RecInf* rec, uint8_t* buffer,
                      uint32_t capacity) {
  // The entry comes first, because the read works from rec.
  if (getRecInf(db, static_cast<int16_t>(j), rec) != 0) {
    return Fetch::kNoRecInf;
  }
  if (readRecordOf(db, rec, buffer, capacity) != 0) return Fetch::kNoRecord;
  return Fetch::kRead;
}

void reportFetchFailure(Fetch failure, int j) {
  printErr(failure == Fetch::kNoRecInf ? kRecInfErrorFormat
                                       : kRecordErrorFormat,
           kProgramName, j);
}

bool fetchRecord(const PalmDb* db, int j, RecInf* rec) {
  const Fetch fetch =
      fetchRecordInto(db, j, rec, recordBuffer, kRecordBufferSize);
  if (fetch == Fetch::kRead) return true;
  reportFetchFailure(fetch, j);
  return false;
}
