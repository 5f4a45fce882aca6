#include "charset/charset_evidence.h"

#include <cstring>

#include "bytes/byte_words.h"
#include "charset/cp932_table.h"
#include "charset/text_decoder.h"

namespace {

// What a byte is in either reading, as bits.
enum : uint8_t {
  kAsciiLetter = 1,
  // Palm Latin's letters from 0x80 on: Š Œ š œ ž Ÿ, and À to ÿ but × and
  // ÷ (0x8E is a card suit on the handheld, not Windows-1252's Ž).
  kLatinLetter = 2,
  // Palm Latin's marks from 0x80 to 0xBF that Latin texts use: quotes,
  // dashes, the ellipsis, the euro sign, ¡ ¿ « » and the like; not the
  // card suits.
  kLatinMark = 4,
  // No character in Palm Latin: Palm's marks 0x14 to 0x17, 0x81, 0x9D.
  kLatinNone = 8,
  kCp932Lead = 16,
  kHalfWidthKatakana = 32,
};

struct ByteClasses {
  uint8_t of[256];
  constexpr ByteClasses() : of() {
    for (int b = 'A'; b <= 'Z'; ++b) of[b] |= kAsciiLetter;
    for (int b = 'a'; b <= 'z'; ++b) of[b] |= kAsciiLetter;
    for (int b = 0xC0; b < 0x100; ++b) {
      if (b != 0xD7 && b != 0xF7) of[b] |= kLatinLetter;
    }
    for (int b : {0x8A, 0x8C, 0x9A, 0x9C, 0x9E, 0x9F}) of[b] |= kLatinLetter;
    for (int b = 0x80; b < 0xC0; ++b) {
      const bool suit = b >= 0x8D && b <= 0x90;
      if (!suit && !(of[b] & kLatinLetter) && b != 0x81 && b != 0x9D) {
        of[b] |= kLatinMark;
      }
    }
    for (int b : {0x14, 0x15, 0x16, 0x17, 0x81, 0x9D}) of[b] |= kLatinNone;
    for (int b = 0x81; b <= 0x9F; ++b) of[b] |= kCp932Lead;
    for (int b = 0xE0; b <= 0xFC; ++b) of[b] |= kCp932Lead;
    for (int b = 0xA1; b <= 0xDF; ++b) of[b] |= kHalfWidthKatakana;
  }
};

constexpr ByteClasses kClasses;

bool is(uint8_t byte, uint8_t classes) {
  return (kClasses.of[byte] & classes) != 0;
}

// Kana, kanji, full-width forms and Japanese punctuation.
bool isJapanese(uint16_t c) {
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Whether eight bytes at i are ASCII that neither reading counts.
bool saysNothing(const uint8_t* bytes, size_t i, size_t length) {
  if (length - i < kWordBytes) return false;
  const uint64_t word = hostWordAt(bytes + i);
  return !anyTopBit(word) && !anyByteInRange(word, 0x14, 0x18);
}

}  // namespace

size_t CharsetEvidence::take(const uint8_t* bytes, size_t length,
                             bool continues) {
  // A cut lead byte is read with its trail byte in the next piece.
  size_t taken = length;
  switch (reading_) {
    case Reading::kBoth:
      taken = readAsCp932(bytes, length, continues, false);
      readAsPalmLatin(bytes, taken);
      sampled_ += taken;
      if (sampled_ >= sampleBytes_) {
        reading_ = readsCp932() ? Reading::kCp932 : Reading::kPalmLatin;
      }
      break;
    case Reading::kCp932:
      taken = readAsCp932(bytes, length, continues, true);
      break;
    case Reading::kPalmLatin:
      countPalmLatinNone(bytes, length);
      break;
  }
  if (!continues) {
    before_ = 0;
  } else if (taken > 0) {
    before_ = bytes[taken - 1];
  }
  return taken;
}

size_t CharsetEvidence::readAsCp932(const uint8_t* bytes, size_t length,
                                    bool continues, bool countsOnly) {
  size_t i = 0;
  while (i < length) {
    if (saysNothing(bytes, i, length)) {
      i += kWordBytes;
      continue;
    }
    const uint8_t b = bytes[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    const uint8_t before = i > 0 ? bytes[i - 1] : before_;
    if (is(b, kCp932Lead)) {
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
      if (countsOnly) {
        i += 2;
        continue;
      }
      const bool latinLooking =
          is(b, kLatinLetter | kLatinMark) && is(trail, kAsciiLetter);
      if (!latinLooking && isJapanese(pair)) ++japanese_;
      i += 2;
      continue;
    }
    if (is(b, kHalfWidthKatakana)) {
      if (countsOnly) {
        ++i;
        continue;
      }
      const uint8_t after = i + 1 < length ? bytes[i + 1] : 0;
      const bool besideLetter =
          is(before, kAsciiLetter) || is(after, kAsciiLetter);
      if (!besideLetter && (before >= 0x80 || after >= 0x80)) ++japanese_;
    } else {
      ++cp932None_;
    }
    ++i;
  }
  return length;
}

void CharsetEvidence::readAsPalmLatin(const uint8_t* bytes, size_t length) {
  size_t i = 0;
  while (i < length) {
    if (saysNothing(bytes, i, length)) {
      i += kWordBytes;
      continue;
    }
    const uint8_t b = bytes[i];
    if (is(b, kLatinLetter)) {
      const uint8_t before = i > 0 ? bytes[i - 1] : before_;
      const uint8_t after = i + 1 < length ? bytes[i + 1] : 0;
      if (is(before, kAsciiLetter) || is(after, kAsciiLetter)) ++latin_;
    } else if (is(b, kLatinNone)) {
      ++palmLatinNone_;
    }
    ++i;
  }
}

namespace {

// Whether any of eight bytes may be one Palm Latin has no character for:
// 0x81, 0x9D, 0x14 to 0x17, or one of 0x94 to 0x97, which share their low
// seven bits with those.
bool mayHoldLatinNone(uint64_t word) {
  const uint64_t low = word & ~kByteTops;
  return ((bytesEqual(word, 0x81) | bytesEqual(word, 0x9D)) != 0) ||
         anyByteInRange(low, 0x14, 0x18);
}

}  // namespace

// Sixteen bytes at a time, and those that may hold one byte by byte.
void CharsetEvidence::countPalmLatinNone(const uint8_t* bytes, size_t length) {
  size_t i = 0;
  while (length - i >= 2 * kWordBytes) {
    if (mayHoldLatinNone(hostWordAt(bytes + i)) ||
        mayHoldLatinNone(hostWordAt(bytes + i + kWordBytes))) {
      for (size_t k = 0; k < 2 * kWordBytes; ++k) {
        if (is(bytes[i + k], kLatinNone)) ++palmLatinNone_;
      }
    }
    i += 2 * kWordBytes;
  }
  for (; i < length; ++i) {
    if (is(bytes[i], kLatinNone)) ++palmLatinNone_;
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
