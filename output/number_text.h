// The text of one number conversion of a line format: its digits, its sign
// or blank and its padding to the width.
#ifndef QUORVEX_OUTPUT_NUMBER_TEXT_H_
#define QUORVEX_OUTPUT_NUMBER_TEXT_H_

#include <cstddef>
#include <cstdint>

#include "output/line_format.h"

// The two digits of each value a byte can hold in a base: those of v at
// text[2 * v] and text[2 * v + 1]. In base 10 only 0 to 99 are filled.
struct DigitPairs {
  char text[512];
};

constexpr DigitPairs digitPairs(uint32_t base) {
  constexpr char kDigits[] = "0123456789abcdef";
  DigitPairs pairs{};
  for (uint32_t v = 0; v < base * base; ++v) {
    pairs.text[2 * v] = kDigits[v / base];
    pairs.text[2 * v + 1] = kDigits[v % base];
  }
  return pairs;
}

inline constexpr DigitPairs kDecimalPairs = digitPairs(10);
inline constexpr DigitPairs kHexPairs = digitPairs(16);

// A number conversion worked out: its digits and sign, and the length of
// the text they make with the padding.
struct NumberText {
  uint32_t magnitude;
  uint32_t base;
  uint32_t digits;
  bool sign;
  char signChar;
  size_t length;
};

NumberText numberText(const FormatPiece& piece, int64_t number);

// Writes the text of n into to[0] to to[n.length - 1].
void writeNumber(const FormatPiece& piece, const NumberText& n, char* to);

// Writes the decimal digits of value so that the last one lands just before
// end; returns where the first one landed. Two digits a step: the dates,
// times and record numbers of the lines are mostly two- and four-digit
// numbers.
inline char* writeDecimalBefore(char* end, uint32_t value) {
  char* p = end;
  while (value >= 100) {
    p -= 2;
    const uint32_t pair = value % 100;
    p[0] = kDecimalPairs.text[2 * pair];
    p[1] = kDecimalPairs.text[2 * pair + 1];
    value /= 100;
  }
  if (value >= 10) {
    p -= 2;
    p[0] = kDecimalPairs.text[2 * value];
    p[1] = kDecimalPairs.text[2 * value + 1];
  } else {
    *--p = static_cast<char>('0' + value);
  }
  return p;
}

#endif  // QUORVEX_OUTPUT_NUMBER_TEXT_H_
