#include "export/json/json_text_table.h"

#include <cstring>

// A subtraction that borrows sets the high bit of the lowest byte that is
// below the blank, or is the quote or the backslash (its XOR then 0);
// bytes below it borrow nothing, so that byte is never missed.
bool JsonEscaping::keepsAll(uint64_t word) {
  const uint64_t below = word - kByteOnes * 0x20;
  const uint64_t quote = (word ^ (kByteOnes * '"')) - kByteOnes;
  const uint64_t backslash = (word ^ (kByteOnes * '\\')) - kByteOnes;
  return ((word | below | quote | backslash) & kByteTops) == 0;
}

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
