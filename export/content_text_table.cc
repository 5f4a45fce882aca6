#include "export/content_text_table.h"

#include <cstring>
#include <string>
#include <utility>

#include "bytes/byte_words.h"
#include "charset/text_decoder.h"
#include "export/content_line.h"

namespace {

// The length of the UTF-8 sequence a lead byte starts.
size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return 2;
}

}  // namespace

// All 256 bytes are decoded in one call, one character each, and split
// by the characters' lengths; only ASCII characters can be escaped.
std::unique_ptr<ContentTextTable> ContentTextTable::of(
    const TextDecoder& decoder) {
  if (!decoder.oneBytePerCharacter()) return nullptr;
  uint8_t bytes[256];
  for (int b = 0; b < 256; ++b) bytes[b] = static_cast<uint8_t>(b);
  std::string utf8;
  decoder.appendUtf8(bytes, sizeof bytes, &utf8);
  std::unique_ptr<ContentTextTable> table(new ContentTextTable);
  size_t at = 0;
  for (int b = 0; b < 256; ++b) {
    if (at == utf8.size()) return nullptr;  // a byte without a character
    const size_t length = sequenceLength(static_cast<unsigned char>(utf8[at]));
    if (length > utf8.size() - at) return nullptr;
    char* const form = table->forms_[b];
    std::memset(form, 0, kFormSize);
    size_t formLength = length;
    if (length == 1) {
      formLength = escapeTextByte(utf8[at], form);
    } else {
      std::memcpy(form, utf8.data() + at, length);
    }
    at += length;
    // A byte that ContentLine passes over unlooked-at must stand for
    // itself.
    const bool passedOver =
        b < 0x80 && !anyChangedInText(kByteOnes * static_cast<uint8_t>(b));
    if (passedOver && (formLength != 1 || form[0] != static_cast<char>(b))) {
      return nullptr;
    }
    table->lengths_[b] = static_cast<uint8_t>(formLength);
  }
  return at == utf8.size() ? std::move(table) : nullptr;
}
