// A Memo record is its text, ended by a NUL; what follows the NUL is not
// part of it.
#ifndef QUORVEX_RECORDS_MEMO_RECORD_H_
#define QUORVEX_RECORDS_MEMO_RECORD_H_

#include <cstdint>

#include "records/record_cursor.h"

// The text ends at the first NUL or at the record's last byte.
inline RecordText memoText(const uint8_t* bytes, uint32_t size) {
  RecordCursor cursor(bytes, size);
  return cursor.takeText();
}

#endif  // QUORVEX_RECORDS_MEMO_RECORD_H_
