// Palm Latin: the character set of Western handhelds. Windows-1252 with
// Palm OS's own code points:
//
//   0x14 0x15  "over the air" marks      no Unicode character
//   0x16 0x17  command, shortcut strokes no Unicode character
//   0x18       horizontal ellipsis       U+2026
//   0x19       numeric space             U+2007
//   0x8D-0x90  card suits                U+2662 U+2663 U+2661 U+2660
//   0x9D       command stroke (early)    no Unicode character
//
// 0x80 is the euro sign (Palm OS 3.3 on); 0x81 has no character, as in
// Windows-1252. Bytes without a character become U+FFFD.
#ifndef QUORVEX_CHARSET_PALM_LATIN_H_
#define QUORVEX_CHARSET_PALM_LATIN_H_

#include <cstdint>
#include <memory>

#include "charset/byte_form_table.h"
#include "charset/text_decoder.h"

// The code point of a byte; U+FFFD for one without a character.
uint32_t palmLatinCodePoint(uint8_t byte);

// Bytes as their characters, unescaped: ASCII stands for itself but for
// Palm's own code points 0x14 to 0x19.
struct PalmLatinForms {
  static bool keepsAll(uint64_t word) {
    return !anyTopBit(word) && !anyByteInRange(word, 0x14, 0x1A);
  }
  static size_t escape(unsigned char c, char* form) {
    form[0] = static_cast<char>(c);
    return 1;
  }
};

class PalmLatinDecoder : public TextDecoder {
 public:
  PalmLatinDecoder();
  void appendUtf8(const uint8_t* bytes, size_t length,
                  std::string* out) const override;
  bool oneBytePerCharacter() const override { return true; }

 private:
  using Table = ByteFormTable<4, PalmLatinForms>;
  std::unique_ptr<Table> table_;
};

#endif  // QUORVEX_CHARSET_PALM_LATIN_H_
