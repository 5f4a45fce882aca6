/*
 * Looks up a record's entry, then gets its bytes, by copy or by pointer, and stops at the first
 * step that fails. The helpers print the error line, so callers need only test the result.
 */
#include "walk/record_walk.h"

#include "output/error_stream.h"
#include "walk/record_buffer.h"

static_assert(kRecordBufferSize <= kRecordRunSize,
              "the reader hands out every record the record buffer holds");

namespace {

bool lookUpEntry(const PalmDb* db, int j, RecInf* rec) {
  // The lookup takes a 16-bit index, so j must not exceed 32767; the error line prints it
  // unnarrowed.
  if (getRecInf(db, static_cast<int16_t>(j), rec) != 0) {
    printErr(kRecInfErrorFormat, kProgramName, j);
    return false;
  }
  return true;
}

bool recordRead(bool read, int j) {
  if (!read) printErr(kRecordErrorFormat, kProgramName, j);
  return read;
}

}  // namespace

bool fetchRecord(const PalmDb* db, int j, RecInf* rec) {
  if (!lookUpEntry(db, j, rec)) return false;
  return recordRead(readRecordOf(db, rec, recordBuffer, kRecordBufferSize) == 0,
                    j);
}

bool findRecord(const PalmDb* db, int j, RecInf* rec, const uint8_t** bytes) {
  if (!lookUpEntry(db, j, rec)) return false;
  *bytes = recordBytesOf(db, rec, kRecordBufferSize);
  return recordRead(*bytes != nullptr, j);
}
