// Lines of a line format that is known when the program is compiled, each
// written by code made for that format: the lengths of its literal pieces,
// its conversions, their flags and widths are constants there, so that a
// piece is a move of fixed size and most numbers are a few stores. Every
// line of the program is written this way.
//
//   constexpr LineFormat kLine = lineFormat("%s: % 5d\n");
//   printFormat<kLine>(textValue(name), n);
#ifndef QUORVEX_OUTPUT_FORMAT_WRITER_H_
#define QUORVEX_OUTPUT_FORMAT_WRITER_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "output/line_format.h"
#include "output/number_text.h"
#include "output/standard_output.h"

// The value of a "%s" conversion: bytes and their count.
struct TextValue {
  const uint8_t* bytes;
  size_t length;
};

inline TextValue textValue(const char* text) {
  return TextValue{reinterpret_cast<const uint8_t*>(text), strlen(text)};
}

// The pieces of a line are a few stores each once inlined into it.
#if defined(__GNUC__)
#define QUORVEX_INLINE_PIECE inline __attribute__((always_inline))
#else
#define QUORVEX_INLINE_PIECE inline
#endif

namespace format_writer_detail {

// A sign or blank and the ten digits of a 32-bit magnitude.
constexpr size_t kLongestNumber = 11;

constexpr size_t longestNumber(const FormatPiece& piece) {
  return piece.width > kLongestNumber ? piece.width : kLongestNumber;
}

// The most bytes a line of the format writes beside its texts.
constexpr size_t mostBesideTexts(const LineFormat& format) {
  size_t n = literalLength(format);
  for (int k = 0; k < format.count; ++k) {
    const FormatPiece& piece = format.pieces[k];
    if (piece.conversion != Conversion::kText) n += longestNumber(piece);
  }
  return n;
}

inline size_t textLength(const TextValue& text) { return text.length; }
template <typename Number>
size_t textLength(Number) {
  return 0;
}

// The number a value stands for: unsigned numbers wider than 32 bits are
// taken modulo 2^32, as the lines' "%lu" and "%lx" of 32-bit values are.
template <typename Number>
int64_t numberOf(Number value) {
  static_assert(std::is_integral<Number>::value, "a number or a TextValue");
  if constexpr (std::is_unsigned<Number>::value &&
                sizeof(Number) > sizeof(uint32_t)) {
    return static_cast<uint32_t>(value);
  } else {
    return value;
  }
}

constexpr uint32_t kPowersOfTen[10] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// The literal before conversion kPiece, or the tail after the last one.
template <const LineFormat& kFormat, int kPiece>
QUORVEX_INLINE_PIECE uint8_t* putLiteral(uint8_t* to) {
  constexpr const Literal& literal =
      kPiece < kFormat.count ? kFormat.pieces[kPiece].literal : kFormat.tail;
  memcpy(to, literal.bytes, literal.length);
  return to + literal.length;
}

// Zero-filled hex whose value fills its even width: a digit pair per byte.
template <int kWidth>
QUORVEX_INLINE_PIECE bool putHexPairs(char* to, uint32_t value) {
  constexpr int kPairs = kWidth / 2;
  if constexpr (kPairs < 4) {
    if (value >> (8 * kPairs) != 0) return false;
  }
  for (int k = kPairs - 1; k >= 0; --k) {
    memcpy(to + 2 * k, kHexPairs.text + 2 * (value & 0xFF), 2);
    value >>= 8;
  }
  return true;
}

// A decimal of 0 or more below 2^32. When its digits, with the blank if
// there is one, fit the width, the text is exactly the width: filled, then
// overwritten by the digits from the end; otherwise it is the blank and the
// digits.
template <const LineFormat& kFormat, int kPiece>
QUORVEX_INLINE_PIECE char* putDecimal(char* to, uint32_t value) {
  constexpr const FormatPiece& piece = kFormat.pieces[kPiece];
  constexpr int kBlank = piece.blank ? 1 : 0;
  constexpr int kDigitRoom = piece.width - kBlank;
  if constexpr (piece.zeros && !piece.blank &&
                (piece.width == 2 || piece.width == 4)) {
    // The numbers of dates and times: digit pairs that fill the width.
    if (value < kPowersOfTen[piece.width]) {
      if constexpr (piece.width == 4) {
        memcpy(to, kDecimalPairs.text + 2 * (value / 100), 2);
        value %= 100;
      }
      memcpy(to + piece.width - 2, kDecimalPairs.text + 2 * value, 2);
      return to + piece.width;
    }
  }
  if constexpr (kDigitRoom > 0) {
    if (value < kPowersOfTen[kDigitRoom]) {
      memset(to, piece.zeros ? '0' : ' ', piece.width);
      if (piece.blank) to[0] = ' ';
      writeDecimalBefore(to + piece.width, value);
      return to + piece.width;
    }
  }
  int digits = kDigitRoom > 0 ? kDigitRoom + 1 : 1;
  while (digits < 10 && value >= kPowersOfTen[digits]) ++digits;
  if (piece.blank) to[0] = ' ';
  char* const end = to + kBlank + digits;
  writeDecimalBefore(end, value);
  return end;
}

template <const LineFormat& kFormat, int kPiece>
QUORVEX_INLINE_PIECE uint8_t* putNumber(uint8_t* to, int64_t value) {
  constexpr const FormatPiece& piece = kFormat.pieces[kPiece];
  char* const text = reinterpret_cast<char*>(to);
  if constexpr (piece.conversion == Conversion::kHex) {
    if constexpr (piece.zeros && piece.width % 2 == 0 && piece.width >= 2 &&
                  piece.width <= 8) {
      if (putHexPairs<piece.width>(text, static_cast<uint32_t>(value))) {
        return to + piece.width;
      }
    }
  } else if constexpr (piece.width <= 10) {
    if (value >= 0 && value <= UINT32_MAX) {
      char* const end =
          putDecimal<kFormat, kPiece>(text, static_cast<uint32_t>(value));
      return reinterpret_cast<uint8_t*>(end);
    }
  }
  const NumberText n = numberText(piece, value);
  writeNumber(piece, n, text);
  return to + n.length;
}

template <const LineFormat& kFormat, int kPiece, typename Value>
QUORVEX_INLINE_PIECE uint8_t* putValue(uint8_t* to, const Value& value) {
  constexpr Conversion conversion = kFormat.pieces[kPiece].conversion;
  if constexpr (std::is_same<Value, TextValue>::value) {
    static_assert(conversion == Conversion::kText, "a text for a number");
    memcpy(to, value.bytes, value.length);
    return to + value.length;
  } else {
    static_assert(conversion != Conversion::kText, "a number for a text");
    return putNumber<kFormat, kPiece>(to, numberOf(value));
  }
}

template <const LineFormat& kFormat, int kPiece>
QUORVEX_INLINE_PIECE uint8_t* putPieces(uint8_t* to) {
  static_assert(kPiece == kFormat.count, "a value for each conversion");
  return putLiteral<kFormat, kPiece>(to);
}

template <const LineFormat& kFormat, int kPiece, typename Value,
          typename... Rest>
QUORVEX_INLINE_PIECE uint8_t* putPieces(uint8_t* to, const Value& value,
                                        const Rest&... rest) {
  static_assert(kPiece < kFormat.count, "a value for each conversion");
  to = putLiteral<kFormat, kPiece>(to);
  to = putValue<kFormat, kPiece>(to, value);
  return putPieces<kFormat, kPiece + 1>(to, rest...);
}

template <const LineFormat& kFormat, typename... Values>
size_t mostBytes(const Values&... values) {
  return mostBesideTexts(kFormat) + (size_t{0} + ... + textLength(values));
}

// A line longer than the output buffer, piece by piece: the literals and
// texts as they stand, each number through a buffer of its widest text.
template <const LineFormat& kFormat, int kPiece>
void writePieces() {
  constexpr const Literal& tail = kFormat.tail;
  writeOut(reinterpret_cast<const uint8_t*>(tail.bytes), tail.length);
}

template <const LineFormat& kFormat, int kPiece, typename Value,
          typename... Rest>
void writePieces(const Value& value, const Rest&... rest) {
  constexpr const Literal& literal = kFormat.pieces[kPiece].literal;
  writeOut(reinterpret_cast<const uint8_t*>(literal.bytes), literal.length);
  if constexpr (std::is_same<Value, TextValue>::value) {
    writeOut(value.bytes, value.length);
  } else {
    uint8_t number[longestNumber(kFormat.pieces[kPiece])];
    const uint8_t* end = putValue<kFormat, kPiece>(number, value);
    writeOut(number, static_cast<size_t>(end - number));
  }
  writePieces<kFormat, kPiece + 1>(rest...);
}

}  // namespace format_writer_detail

// Writes the line on standard output. The values stand in the order of the
// conversions, one for each: numbers, and TextValues for the texts.
template <const LineFormat& kFormat, typename... Values>
void printFormat(const Values&... values) {
  namespace detail = format_writer_detail;
  const size_t most = detail::mostBytes<kFormat>(values...);
  if (most > kOutputBufferSize) {
    detail::writePieces<kFormat, 0>(values...);
    return;
  }
  uint8_t* const start = outputRoom(most);
  uint8_t* const end = detail::putPieces<kFormat, 0>(start, values...);
  takeOutput(static_cast<size_t>(end - start));
}

// For lines built in place: the most bytes a line of the format writes
// beside its texts, whatever the numbers.
constexpr size_t formatRoomBesideTexts(const LineFormat& format) {
  return format_writer_detail::mostBesideTexts(format);
}

// Writes the line at `to`, where formatRoomBesideTexts(kFormat) and the
// texts' lengths are free; returns the end of what it wrote.
template <const LineFormat& kFormat, typename... Values>
uint8_t* putFormat(uint8_t* to, const Values&... values) {
  return format_writer_detail::putPieces<kFormat, 0>(to, values...);
}

// The line of numbers alone into text, ended by a NUL; the text's size
// must hold the widest line the format can give.
template <const LineFormat& kFormat, size_t kSize, typename... Values>
size_t formatText(char (&text)[kSize], const Values&... values) {
  static_assert(format_writer_detail::mostBesideTexts(kFormat) < kSize,
                "the text holds the widest line and its NUL");
  static_assert((!std::is_same<Values, TextValue>::value && ...),
                "numbers only");
  uint8_t* const start = reinterpret_cast<uint8_t*>(text);
  uint8_t* const end =
      format_writer_detail::putPieces<kFormat, 0>(start, values...);
  *end = '\0';
  return static_cast<size_t>(end - start);
}

// Writes the literal piece before conversion kPiece (or, for kPiece ==
// count, the tail) at `to`, where its length is free; returns its end.
template <const LineFormat& kFormat, int kPiece>
uint8_t* putFormatPiece(uint8_t* to) {
  static_assert(kPiece <= kFormat.count, "no such piece");
  return format_writer_detail::putLiteral<kFormat, kPiece>(to);
}

#endif  // QUORVEX_OUTPUT_FORMAT_WRITER_H_
