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

#include "charset/text_decoder.h"

// The code point of a byte; U+FFFD for one without a character.
uint32_t palmLatinCodePoint(uint8_t byte);

class PalmLatinDecoder : public TextDecoder {
 public:
  PalmLatinDecoder();
  void appendUtf8(const uint8_t* bytes, size_t length,
                  std::string* out) const override;
  bool oneBytePerCharacter() const override { return true; }

 private:
  // The UTF-8 form of each byte from 0x80 on: its length, then up to three
  // bytes.
  uint8_t upper_[128][4];
};

#endif  // QUORVEX_CHARSET_PALM_LATIN_H_
