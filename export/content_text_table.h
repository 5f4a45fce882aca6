// What each byte of a text becomes in a content line's text value: its
// UTF-8 form, escaped as content lines want it (see ContentLine).
#ifndef QUORVEX_EXPORT_CONTENT_TEXT_TABLE_H_
#define QUORVEX_EXPORT_CONTENT_TEXT_TABLE_H_

#include <cstddef>
#include <cstdint>

#include "charset/byte_form_table.h"

// Whether any of eight text bytes is one that a text value escapes or
// leaves out (the tab among them, which a closer look keeps): the
// controls, DEL, the backslash, the comma and the semicolon.
inline bool anyChangedInText(uint64_t word) {
  return anyByteBelow(word, 0x20) || anyByteIs(word, 0x7F) ||
         anyByteIs(word, '\\') || anyByteIs(word, ',') || anyByteIs(word, ';');
}

struct ContentEscaping {
  // Whether eight bytes are all ASCII that a text value keeps as it is.
  static bool keepsAll(uint64_t word) {
    return !anyTopBit(word) && !anyChangedInText(word);
  }
  // A backslash before "\", "," and ";", "\n" for a line feed; other
  // controls but the tab left out.
  static size_t escape(unsigned char c, char* form);
};

using ContentTextTable = ByteFormTable<4, ContentEscaping>;

#endif  // QUORVEX_EXPORT_CONTENT_TEXT_TABLE_H_
