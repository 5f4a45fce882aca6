/*
 * Forwards the table's escaping to escapeTextByte, so the rules stay in one place.
 */
#include "export/content_text_table.h"

#include "export/content_line.h"

size_t ContentEscaping::escape(unsigned char c, char* form) {
  return escapeTextByte(static_cast<char>(c), form);
}
