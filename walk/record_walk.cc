#include "walk/record_walk.h"

#include "output/error_stream.h"
#include "pdb/record_buffer.h"

bool fetchRecord(const PalmDb* db, int j, RecInf* rec) {
  const int16_t index = static_cast<int16_t>(j);
  if (getRecInf(db, index, rec) != 0) {
    printErr(kRecInfErrorFormat, kProgramName, j);
    return false;
  }
  if (readRecordOf(db, rec, recordBuffer, kRecordBufferSize) != 0) {
    printErr(kRecordErrorFormat, kProgramName, j);
    return false;
  }
  return true;
}
