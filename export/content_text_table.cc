#include "export/content_text_table.h"

#include "export/content_line.h"

bool ContentEscaping::keepsAll(uint64_t word) {
  return !anyTopBit(word) && !anyChangedInText(word);
}

size_t ContentEscaping::escape(unsigned char c, char* form) {
  return escapeTextByte(static_cast<char>(c), form);
}
