// What each byte of a text becomes inside a JSON string: its UTF-8 form,
// the quote, the backslash and the controls escaped. The table of UTF-8
// (each byte stands for itself) serves texts that are UTF-8 already, the
// table of a character set of one byte per character its texts.
#ifndef QUORVEX_EXPORT_JSON_JSON_TEXT_TABLE_H_
#define QUORVEX_EXPORT_JSON_JSON_TEXT_TABLE_H_

#include <cstddef>
#include <cstdint>

#include "charset/byte_form_table.h"

struct JsonEscaping {
  // Whether none of eight bytes is other than printable ASCII, or is a
  // quote or a backslash. A subtraction that borrows sets the high bit of
  // the lowest byte that is below the blank, or is the quote or the
  // backslash (its XOR then 0); bytes below it borrow nothing, so that byte
  // is never missed.
  static bool keepsAll(uint64_t word) {
    const uint64_t below = word - kByteOnes * 0x20;
    const uint64_t quote = (word ^ (kByteOnes * '"')) - kByteOnes;
    const uint64_t backslash = (word ^ (kByteOnes * '\\')) - kByteOnes;
    return ((word | below | quote | backslash) & kByteTops) == 0;
  }
  // The quote, the backslash and the controls escaped, "\n" and the like
  // where JSON names them, "\u001f" for the others.
  static size_t escape(unsigned char c, char* form);
};

using JsonTextTable = ByteFormTable<8, JsonEscaping>;

#endif  // QUORVEX_EXPORT_JSON_JSON_TEXT_TABLE_H_
