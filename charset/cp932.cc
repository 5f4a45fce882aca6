/*
 * Converts code page 932 to UTF-8 in one loop that both public calls share. ASCII runs are copied
 * unchanged; other bytes go through table lookups, where 0 means no character. Nothing is kept
 * between calls, so callers must pass an untaken byte again.
 */
#include "charset/cp932.h"

#include "bytes/byte_words.h"
#include "charset/cp932_table.h"
#include "charset/utf8.h"

void Cp932Decoder::appendUtf8(const uint8_t* bytes, size_t length,
                              std::string* out) const {
  convert(bytes, length, false, out);
}

size_t Cp932Decoder::appendUtf8Prefix(const uint8_t* bytes, size_t length,
                                      std::string* out) const {
  return convert(bytes, length, true, out);
}

size_t Cp932Decoder::convert(const uint8_t* bytes, size_t length, bool keepCut,
                             std::string* out) const {
  size_t i = 0;
  while (i < length) {
    // A run of ASCII goes over in one append.
    size_t run = i;
    while (length - run >= kWordBytes && !anyTopBit(hostWordAt(bytes + run))) {
      run += kWordBytes;
    }
    while (run < length && bytes[run] < 0x80) ++run;
    if (run > i) {
      out->append(reinterpret_cast<const char*>(bytes + i), run - i);
      i = run;
      continue;
    }
    const uint8_t byte = bytes[i];
    if (isCp932Lead(byte)) {
      if (i + 1 == length) {
        // The lead byte stays untaken, so that its trail byte can follow it in the next piece.
        if (keepCut) return i;
        appendCodePoint(kReplacementCharacter, out);
        return length;
      }
      const uint16_t pair = cp932Pair(byte, bytes[i + 1]);
      appendCodePoint(pair != 0 ? pair : kReplacementCharacter, out);
      // After a failed pair only the lead byte is passed: 0x81 0x20 gives U+FFFD, then a space.
      i += pair != 0 ? 2 : 1;
      continue;
    }
    const uint16_t single = cp932HighByte(byte);
    appendCodePoint(single != 0 ? single : kReplacementCharacter, out);
    ++i;
  }
  return length;
}
