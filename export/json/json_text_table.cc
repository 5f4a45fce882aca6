/*
 * Gives the JSON form of one byte and returns its length: the byte itself, a two-character escape
 * or a six-character one, with no zero byte after it.
 */
#include "export/json/json_text_table.h"

#include <cstring>

size_t JsonEscaping::escape(unsigned char c, char* form) {
  static const char kHex[] = "0123456789abcdef";
  if (c >= 0x20 && c != '"' && c != '\\') {
    form[0] = static_cast<char>(c);
    return 1;
  }
  const char* named = c == '"'    ? "\\\""
                      : c == '\\' ? "\\\\"
                      : c == '\n' ? "\\n"
                      : c == '\t' ? "\\t"
                      : c == '\r' ? "\\r"
                                  : nullptr;
  if (named != nullptr) {
    std::memcpy(form, named, 2);
    return 2;
  }
  const char code[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
  std::memcpy(form, code, sizeof code);
  return sizeof code;
}
