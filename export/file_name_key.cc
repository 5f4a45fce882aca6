/*
 * Turns a UTF-8 name into a comparison key, one character at a time: fileNameKey reads a character
 * with nextCharacter, folds it with lowerCase, splits it with decompose and writes the parts with
 * appendUtf8. Folding has to come before splitting, because the decomposition table lists
 * lower-case letters. Bytes that do not decode travel through the same steps as values above the
 * Unicode range and reach the key unchanged. The functions keep no state between calls, and the
 * tables are constant.
 */
#include "export/file_name_key.h"

#include <cstdint>

namespace {

// Unicode combining marks. kVoiced and kSemiVoiced belong to kana; the others go with the letters
// of kDecompositions.
constexpr char32_t kGrave = 0x300, kAcute = 0x301, kCircumflex = 0x302,
                   kTilde = 0x303, kMacron = 0x304, kBreve = 0x306,
                   kDotAbove = 0x307, kDiaeresis = 0x308, kRing = 0x30A,
                   kDoubleAcute = 0x30B, kCaron = 0x30C, kCedilla = 0x327,
                   kOgonek = 0x328, kVoiced = 0x3099, kSemiVoiced = 0x309A;

struct Decomposition {
  char32_t composed;  // in lower case
  char32_t base;
  char32_t mark;
};

// Each row splits off one mark. A letter that is not listed, such as 0xF8, goes into the key
// whole, and so does a combining mark that already stands alone in the name.
const Decomposition kDecompositions[] = {
    {0xE0, 'a', kGrave},
    {0xE1, 'a', kAcute},
    {0xE2, 'a', kCircumflex},
    {0xE3, 'a', kTilde},
    {0xE4, 'a', kDiaeresis},
    {0xE5, 'a', kRing},
    {0xE7, 'c', kCedilla},
    {0xE8, 'e', kGrave},
    {0xE9, 'e', kAcute},
    {0xEA, 'e', kCircumflex},
    {0xEB, 'e', kDiaeresis},
    {0xEC, 'i', kGrave},
    {0xED, 'i', kAcute},
    {0xEE, 'i', kCircumflex},
    {0xEF, 'i', kDiaeresis},
    {0xF1, 'n', kTilde},
    {0xF2, 'o', kGrave},
    {0xF3, 'o', kAcute},
    {0xF4, 'o', kCircumflex},
    {0xF5, 'o', kTilde},
    {0xF6, 'o', kDiaeresis},
    {0xF9, 'u', kGrave},
    {0xFA, 'u', kAcute},
    {0xFB, 'u', kCircumflex},
    {0xFC, 'u', kDiaeresis},
    {0xFD, 'y', kAcute},
    {0xFF, 'y', kDiaeresis},
    {0x101, 'a', kMacron},
    {0x103, 'a', kBreve},
    {0x105, 'a', kOgonek},
    {0x107, 'c', kAcute},
    {0x109, 'c', kCircumflex},
    {0x10B, 'c', kDotAbove},
    {0x10D, 'c', kCaron},
    {0x10F, 'd', kCaron},
    {0x113, 'e', kMacron},
    {0x115, 'e', kBreve},
    {0x117, 'e', kDotAbove},
    {0x119, 'e', kOgonek},
    {0x11B, 'e', kCaron},
    {0x11D, 'g', kCircumflex},
    {0x11F, 'g', kBreve},
    {0x121, 'g', kDotAbove},
    {0x123, 'g', kCedilla},
    {0x125, 'h', kCircumflex},
    {0x129, 'i', kTilde},
    {0x12B, 'i', kMacron},
    {0x12D, 'i', kBreve},
    {0x12F, 'i', kOgonek},
    {0x135, 'j', kCircumflex},
    {0x137, 'k', kCedilla},
    {0x13A, 'l', kAcute},
    {0x13C, 'l', kCedilla},
    {0x13E, 'l', kCaron},
    {0x144, 'n', kAcute},
    {0x146, 'n', kCedilla},
    {0x148, 'n', kCaron},
    {0x14D, 'o', kMacron},
    {0x14F, 'o', kBreve},
    {0x151, 'o', kDoubleAcute},
    {0x155, 'r', kAcute},
    {0x157, 'r', kCedilla},
    {0x159, 'r', kCaron},
    {0x15B, 's', kAcute},
    {0x15D, 's', kCircumflex},
    {0x15F, 's', kCedilla},
    {0x161, 's', kCaron},
    {0x163, 't', kCedilla},
    {0x165, 't', kCaron},
    {0x169, 'u', kTilde},
    {0x16B, 'u', kMacron},
    {0x16D, 'u', kBreve},
    {0x16F, 'u', kRing},
    {0x171, 'u', kDoubleAcute},
    {0x173, 'u', kOgonek},
    {0x175, 'w', kCircumflex},
    {0x177, 'y', kCircumflex},
    {0x17A, 'z', kAcute},
    {0x17C, 'z', kDotAbove},
    {0x17E, 'z', kCaron},
    // Greek with tonos, Cyrillic short i, yo, yi and short u.
    {0x3AC, 0x3B1, kAcute},
    {0x3AD, 0x3B5, kAcute},
    {0x3AE, 0x3B7, kAcute},
    {0x3AF, 0x3B9, kAcute},
    {0x3CC, 0x3BF, kAcute},
    {0x3CD, 0x3C5, kAcute},
    {0x3CE, 0x3C9, kAcute},
    {0x439, 0x438, kBreve},
    {0x451, 0x435, kDiaeresis},
    {0x457, 0x456, kDiaeresis},
    {0x45E, 0x443, kBreve},
};

// Kana with the voiced mark stand one after their base, those with the
// semi-voiced mark two after it; katakana 0x60 after hiragana.
const char32_t kVoicedBases[] = {0x304B, 0x304D, 0x304F, 0x3051, 0x3053,
                                 0x3055, 0x3057, 0x3059, 0x305B, 0x305D,
                                 0x305F, 0x3061, 0x3064, 0x3066, 0x3068};
// These bases are three apart because each is followed by both of its marked forms: 0x306F, then
// 0x3070 voiced and 0x3071 semi-voiced.
const char32_t kSemiVoicedBases[] = {0x306F, 0x3072, 0x3075, 0x3078, 0x307B};
constexpr char32_t kKatakanaOffset = 0x60;

// The lower case of the letters whose case file systems fold.
char32_t lowerCase(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
  // 0xD7 is the multiplication sign in the middle of the capitals and has no lower case. 0xC9
  // becomes 0xE9.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  // The lower case of this letter lies back in Latin-1, so neither of the pair rules below fits
  // it.
  if (c == 0x178) return 0xFF;
  // In this block a capital stands directly before its small letter, but whether capitals are odd
  // or even changes along the way. 0x139 is odd and becomes 0x13A; 0x100 is even and becomes
  // 0x101. 0x138 and 0x149 belong to no pair and are left out of both ranges.
  const bool oddUpper =
      (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  // 0x130 is left out because its lower case is not the next code point; it passes through
  // unchanged and decompose deals with it.
  const bool evenUpper =
      (c >= 0x100 && c <= 0x137 && c != 0x130) || (c >= 0x14A && c <= 0x177);
  if (oddUpper) return c % 2 == 1 ? c + 1 : c;
  if (evenUpper) return c % 2 == 0 ? c + 1 : c;
  if (c == 0x386) return 0x3AC;
  // Accented Greek capitals are not at one fixed distance from their small letters, hence the
  // separate steps: 0x388 + 0x25 = 0x3AD, while 0x38E + 0x3F = 0x3CD.
  if (c >= 0x388 && c <= 0x38A) return c + 0x25;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 0x3F;
  // 0x3A2 is an unassigned gap among the capitals, at the place that corresponds to final sigma.
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
  // Both small sigmas must give one key, since the capital 0x3A3 folds to 0x3C3 as well.
  if (c == 0x3C2) return 0x3C3;  // final sigma
  // 0x401 becomes 0x451 here, which decompose then splits into 0x435 and the diaeresis.
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  // Pairs again, with the capital even. The code points between the two ranges are signs and
  // combining marks without case.
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF)) {
    return c % 2 == 0 ? c + 1 : c;
  }
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;
  return c;
}

// Undoes the regular layout by arithmetic, first for hiragana and then for katakana. 0x30AC is
// 0x304B + 0x60 + 1, so it gives base 0x30AB and the voiced mark; 0x3071 is 0x306F + 2 and gives
// the semi-voiced one. The outputs are set only when the result is true.
bool decomposeKana(char32_t c, char32_t* base, char32_t* mark) {
  for (char32_t offset : {char32_t{0}, kKatakanaOffset}) {
    for (char32_t b : kVoicedBases) {
      if (c == b + offset + 1) {
        *base = b + offset;
        *mark = kVoiced;
        return true;
      }
    }
    for (char32_t b : kSemiVoicedBases) {
      if (c == b + offset + 1 || c == b + offset + 2) {
        *base = b + offset;
        *mark = c == b + offset + 1 ? kVoiced : kSemiVoiced;
        return true;
      }
    }
  }
  struct Single {
    char32_t composed, base;
  };
  // Voiced kana and iteration marks that the base lists do not cover, such as 0x3094, which is far
  // from its base 0x3046. All of them take the voiced mark.
  static const Single kSingles[] = {
      {0x3094, 0x3046}, {0x309E, 0x309D}, {0x30F4, 0x30A6}, {0x30F7, 0x30EF},
      {0x30F8, 0x30F0}, {0x30F9, 0x30F1}, {0x30FA, 0x30F2}, {0x30FE, 0x30FD}};
  for (const Single& s : kSingles) {
    if (c == s.composed) {
      *base = s.base;
      *mark = kVoiced;
      return true;
    }
  }
  return false;
}

// Splits off a single mark and does not look at the base again. On false, base and mark stay
// unset, so the caller must not read them.
bool decompose(char32_t c, char32_t* base, char32_t* mark) {
  if (c == 0x130) {  // capital I with dot above
    *base = 'i';
    *mark = kDotAbove;
    return true;
  }
  // Both kana blocks are settled here, so kana without a mark does not walk the letter table.
  if (c >= 0x3040 && c < 0x3100) return decomposeKana(c, base, mark);
  for (const Decomposition& d : kDecompositions) {
    if (d.composed == c) {
      *base = d.base;
      *mark = d.mark;
      return true;
    }
  }
  return false;
}

// The shifts bind tighter than the masks and ors around them. The acute accent 0x301 takes two
// bytes: 0xC0 | 0xC = 0xCC, then 0x80 | 0x01 = 0x81.
void appendUtf8(char32_t c, std::string* out) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | c >> 6));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | c >> 12));
    out->push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | c >> 18));
    out->push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The character at *i, moving *i past it; a byte that starts no valid
// sequence stands for itself, above any character (0x110000 + byte).
char32_t nextCharacter(const std::string& s, size_t* i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t lead = byte(*i);
  size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  // 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only start overlong forms, and leads
  // above 0xF4 would go past 0x10FFFF. Length 0 marks the lead as a byte on its own.
  if (lead >= 0x80 && (lead < 0xC2 || lead > 0xF4)) length = 0;
  char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
  for (size_t k = 1; length > 1 && k < length; ++k) {
    // A sequence cut short by the end of the name or by another character gives up only its lead
    // byte, and the rest is read afresh. In E3 41 the E3 stands for itself and the 41 is still
    // folded to "a".
    if (*i + k >= s.size() || (byte(*i + k) & 0xC0) != 0x80) {
      length = 0;
      break;
    }
    c = c << 6 | (byte(*i + k) & 0x3F);
  }
  if (length == 0) {
    ++*i;
    // Past the last code point 0x10FFFF no rule of lowerCase applies, so the value reaches the
    // raw-byte branch of fileNameKey intact.
    return 0x110000 + lead;
  }
  *i += length;
  return c;
}

}  // namespace

// Capital 0xC9 is folded to 0xE9 and split, giving the bytes 65 CC 81. "E" followed by U+0301
// gives the same three bytes, one character after the other. An empty name gives an empty key.
std::string fileNameKey(const std::string& utf8) {
  std::string key;
  // Splitting can lengthen the text, as two bytes become three for an accented "e". The extra room
  // only saves reallocations; the key may grow beyond it.
  key.reserve(utf8.size() + 8);
  for (size_t i = 0; i < utf8.size();) {
    const size_t start = i;
    const char32_t c = lowerCase(nextCharacter(utf8, &i));
    char32_t base;
    char32_t mark;
    if (c >= 0x110000) {
      key.push_back(utf8[start]);
    } else if (c >= 0xC0 && decompose(c, &base, &mark)) {
      appendUtf8(base, &key);
      appendUtf8(mark, &key);
    } else {
      appendUtf8(c, &key);
    }
  }
  return key;
}
