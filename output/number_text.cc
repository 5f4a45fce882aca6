#include "output/number_text.h"

#include <cstring>

NumberText numberText(const FormatPiece& piece, int64_t number) {
  NumberText n{};
  n.signChar = ' ';
  if (piece.conversion == Conversion::kHex) {
    n.magnitude = static_cast<uint32_t>(number);
    n.base = 16;
  } else {
    const bool negative = piece.conversion == Conversion::kSigned && number < 0;
    n.magnitude = negative ? static_cast<uint32_t>(-number)
                           : static_cast<uint32_t>(number);
    n.base = 10;
    n.sign = negative || piece.blank;
    if (negative) n.signChar = '-';
  }
  // Each base its own loop, so that the divisor is a constant.
  n.digits = 1;
  if (n.base == 16) {
    for (uint32_t v = n.magnitude >> 4; v != 0; v >>= 4) ++n.digits;
  } else {
    for (uint32_t v = n.magnitude; v >= 10; v /= 10) ++n.digits;
  }
  const size_t least = n.digits + (n.sign ? 1 : 0);
  n.length = piece.width > least ? piece.width : least;
  return n;
}

// From the last byte back. The digits are written where they stay: read
// back at once as a wider piece, bytes just stored one by one would stall
// the copy. As above, the divisors are constants.
void writeNumber(const FormatPiece& piece, const NumberText& n, char* to) {
  static const char kDigits[] = "0123456789abcdef";
  char* p = to + n.length;
  uint32_t v = n.magnitude;
  if (n.base == 16) {
    do {
      *--p = kDigits[v % 16];
      v /= 16;
    } while (v != 0);
  } else {
    p = writeDecimalBefore(p, v);
  }
  if (piece.zeros) {
    while (p - to > (n.sign ? 1 : 0)) *--p = '0';
    if (n.sign) *--p = n.signChar;
  } else {
    if (n.sign) *--p = n.signChar;
    while (p != to) *--p = ' ';
  }
}
