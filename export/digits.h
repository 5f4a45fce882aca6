// Numbers as digits, the one way every writer of quorvex-export writes
// them: dates, times, offsets, UIDs, alarms and JSON numbers.
#ifndef QUORVEX_EXPORT_DIGITS_H_
#define QUORVEX_EXPORT_DIGITS_H_

#include <cstdint>

// The most digits a 64-bit number has in base 10, and a sign.
constexpr int kNumberTextSize = 21;

// The digits of value in base 10 or 16 (upper-case), zeros in front up to
// width, at text; where they end. It writes those digits and nothing else.
inline char* putDigits(uint64_t value, int width, char* text, int base = 10) {
  static const char kDigits[] = "0123456789ABCDEF";
  const uint64_t b = static_cast<uint64_t>(base);
  int n = 1;
  for (uint64_t v = value; v >= b; v /= b) ++n;
  char* const end = text + (n < width ? width : n);
  char* at = end;
  do {
    *--at = kDigits[value % b];
    value /= b;
  } while (value != 0);
  while (at != text) *--at = '0';
  return end;
}

inline char* putHex(uint64_t value, int width, char* text) {
  return putDigits(value, width, text, 16);
}

// A signed number in base 10, "-" in front of a negative one.
inline char* putSigned(int64_t value, char* text) {
  if (value >= 0) return putDigits(static_cast<uint64_t>(value), 1, text);
  *text++ = '-';
  return putDigits(0 - static_cast<uint64_t>(value), 1, text);
}

// A packed date's day as "YYYY-MM-DD" with its NUL, the numbers as the
// record holds them (none is negative); the room takes kDateTextSize.
constexpr int kDateTextSize = 3 * kNumberTextSize + 1;
inline char* putDashedDate(int year, int month, int day, char* text) {
  char* end = putDigits(static_cast<uint64_t>(year), 4, text);
  *end++ = '-';
  end = putDigits(static_cast<uint64_t>(month), 2, end);
  *end++ = '-';
  end = putDigits(static_cast<uint64_t>(day), 2, end);
  *end = '\0';
  return end;
}

// A time of day as "HH:MM" with its NUL; the room takes kDateTextSize.
inline char* putClockTime(unsigned hour, unsigned minute, char* text) {
  char* end = putDigits(hour, 2, text);
  *end++ = ':';
  end = putDigits(minute, 2, end);
  *end = '\0';
  return end;
}

#endif  // QUORVEX_EXPORT_DIGITS_H_
