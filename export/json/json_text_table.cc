#include "export/json/json_text_table.h"

#include <cstring>
#include <string>

#include "charset/text_decoder.h"

JsonTextTable::JsonTextTable() {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    set(static_cast<uint8_t>(b), &c, 1);
  }
}

std::unique_ptr<JsonTextTable> JsonTextTable::of(const TextDecoder& decoder) {
  if (!decoder.oneBytePerCharacter()) return nullptr;
  std::unique_ptr<JsonTextTable> table(new JsonTextTable);
  std::string utf8;
  for (int b = 0; b < 256; ++b) {
    const uint8_t byte = static_cast<uint8_t>(b);
    utf8.clear();
    decoder.appendUtf8(&byte, 1, &utf8);
    table->set(byte, utf8.data(), utf8.size());
  }
  if (!table->keepsPrintableAscii()) return nullptr;
  return table;
}

bool JsonTextTable::keepsPrintableAscii() const {
  for (int b = 0x20; b < 0x80; ++b) {
    if (b == '"' || b == '\\') continue;
    if (lengths_[b] != 1 || forms_[b][0] != static_cast<char>(b)) return false;
  }
  return true;
}

const JsonTextTable& JsonTextTable::utf8() {
  static const JsonTextTable table;
  return table;
}

void JsonTextTable::set(uint8_t byte, const char* utf8, size_t length) {
  static const char kHex[] = "0123456789abcdef";
  char form[kFormSize] = {};
  const unsigned char c = static_cast<unsigned char>(utf8[0]);
  if (length == 1 && (c < 0x20 || c == '"' || c == '\\')) {
    const char* named = c == '"'    ? "\\\""
                        : c == '\\' ? "\\\\"
                        : c == '\n' ? "\\n"
                        : c == '\t' ? "\\t"
                        : c == '\r' ? "\\r"
                                    : nullptr;
    if (named != nullptr) {
      length = 2;
      std::memcpy(form, named, length);
    } else {
      const char code[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
      length = sizeof code;
      std::memcpy(form, code, length);
    }
  } else {
    // A single character's UTF-8 form has at most four bytes.
    if (length > kLongestForm) length = 0;
    std::memcpy(form, utf8, length);
  }
  std::memcpy(forms_[byte], form, kFormSize);
  lengths_[byte] = static_cast<uint8_t>(length);
}
