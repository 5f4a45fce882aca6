#include "charset/charset_evidence.h"

#include <cstring>

#include "charset/cp932_table.h"
#include "charset/palm_latin.h"
#include "charset/text_decoder.h"
#include "charset/utf8.h"

namespace {

bool isAsciiLetter(uint8_t b) {
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

// Palm Latin's letters from 0x80 on: Š Œ š œ ž Ÿ, and À to ÿ but × and ÷.
// (0x8E is a card suit on the handheld, not Windows-1252's Ž.)
bool isLatinLetter(uint8_t b) {
  if (b >= 0xC0) return b != 0xD7 && b != 0xF7;
  return b == 0x8A || b == 0x8C || b == 0x9A || b == 0x9C || b == 0x9E ||
         b == 0x9F;
}

// Palm Latin's marks from 0x80 to 0xBF that Latin texts use: quotes,
// dashes, the ellipsis, the euro sign, ¡ ¿ « » and the like; not the card
// suits.
bool isLatinMark(uint8_t b) {
  if (b >= 0xA0) return b < 0xC0;
  if (b >= 0x8D && b <= 0x90) return false;
  return b >= 0x80 && palmLatinCodePoint(b) != kReplacementCharacter;
}

bool isHalfWidthKatakana(uint8_t b) { return b >= 0xA1 && b <= 0xDF; }

// Kana, kanji, full-width forms and Japanese punctuation.
bool isJapanese(uint16_t c) {
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

}  // namespace

size_t CharsetEvidence::take(const uint8_t* bytes, size_t length,
                             bool continues) {
  // A cut lead byte is read with its trail byte in the next piece.
  const size_t taken = readAsCp932(bytes, length, continues);
  readAsPalmLatin(bytes, taken);
  if (!continues) {
    before_ = 0;
  } else if (taken > 0) {
    before_ = bytes[taken - 1];
  }
  return taken;
}

size_t CharsetEvidence::readAsCp932(const uint8_t* bytes, size_t length,
                                    bool continues) {
  size_t i = 0;
  while (i < length) {
    const uint8_t b = bytes[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    const uint8_t before = i > 0 ? bytes[i - 1] : before_;
    if (isCp932Lead(b)) {
      if (i + 1 == length) {
        if (continues) return i;
        ++cp932None_;
        return length;
      }
      const uint8_t trail = bytes[i + 1];
      const uint16_t pair = cp932Pair(b, trail);
      if (pair == 0) {
        ++cp932None_;
        ++i;
        continue;
      }
      const bool latinLooking =
          (isLatinLetter(b) || isLatinMark(b)) && isAsciiLetter(trail);
      if (isJapanese(pair) && !latinLooking) ++japanese_;
      i += 2;
      continue;
    }
    if (isHalfWidthKatakana(b)) {
      const uint8_t after = i + 1 < length ? bytes[i + 1] : 0;
      const bool besideLetter = isAsciiLetter(before) || isAsciiLetter(after);
      if (!besideLetter && (before >= 0x80 || after >= 0x80)) ++japanese_;
    } else {
      ++cp932None_;
    }
    ++i;
  }
  return length;
}

void CharsetEvidence::readAsPalmLatin(const uint8_t* bytes, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    const uint8_t b = bytes[i];
    if (b >= 0x80 && isLatinLetter(b)) {
      const uint8_t before = i > 0 ? bytes[i - 1] : before_;
      const uint8_t after = i + 1 < length ? bytes[i + 1] : 0;
      if (isAsciiLetter(before) || isAsciiLetter(after)) ++latin_;
    } else if (palmLatinCodePoint(b) == kReplacementCharacter) {
      ++palmLatinNone_;
    }
  }
}

size_t ReplacementCount::take(const uint8_t* bytes, size_t length,
                              bool continues) {
  utf8_.clear();
  size_t taken = length;
  if (continues) {
    taken = decoder_.appendUtf8Prefix(bytes, length, &utf8_);
  } else {
    decoder_.appendUtf8(bytes, length, &utf8_);
  }
  static const char kReplacement[] = "\xEF\xBF\xBD";
  for (size_t at = utf8_.find(kReplacement); at != std::string::npos;
       at = utf8_.find(kReplacement, at + 3)) {
    ++count_;
  }
  return taken;
}
