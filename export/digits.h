// Numbers as digits, the one way every writer of quorvex-export writes
// them: dates, times, offsets, UIDs and JSON numbers.
#ifndef QUORVEX_EXPORT_DIGITS_H_
#define QUORVEX_EXPORT_DIGITS_H_

#include <charconv>
#include <cstdint>
#include <cstring>

// The most digits a 64-bit number has in base 10, and a sign.
constexpr int kNumberTextSize = 21;

// The digits of value in base 10 or 16 (upper-case), zeros in front up to
// width, at text; where they end. The room takes width or 20 bytes,
// whichever is more.
inline char* putDigits(uint64_t value, int width, char* text, int base = 10) {
  char* end = std::to_chars(text, text + kNumberTextSize, value, base).ptr;
  const int n = static_cast<int>(end - text);
  if (n < width) {
    std::memmove(text + (width - n), text, static_cast<size_t>(n));
    std::memset(text, '0', static_cast<size_t>(width - n));
    end = text + width;
  }
  for (char* c = text; c != end; ++c) {
    if (*c >= 'a') *c = static_cast<char>(*c - 'a' + 'A');
  }
  return end;
}

inline char* putHex(uint64_t value, int width, char* text) {
  return putDigits(value, width, text, 16);
}

// A signed number in base 10, "-" in front of a negative one; the room
// takes kNumberTextSize bytes.
inline char* putSigned(int64_t value, char* text) {
  return std::to_chars(text, text + kNumberTextSize, value).ptr;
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
