// Printf-style formats taken apart once, when the program is compiled, into
// the literal pieces between their conversions, so that printing a line
// appends those pieces and the converted values straight to standard output
// without reading the format again (format_writer.h writes them). Only the
// conversions the program's lines use are known: "%s", "%d", "%lu", "%x" and
// "%lx", with the flags blank and 0 and a width; any other stops the build.
// Unlike C's printf, the blank flag counts for the unsigned conversions too: "%
// 8lu" writes a blank in front of the value as "% 8d" would.
#ifndef QUORVEX_OUTPUT_LINE_FORMAT_H_
#define QUORVEX_OUTPUT_LINE_FORMAT_H_

#include <cstddef>
#include <cstdint>

enum class Conversion : uint8_t { kText, kSigned, kUnsigned, kHex };

// Literal bytes of a format. Those of up to kShortLiteral bytes are also
// kept in the format itself, so that they can be copied in one move of
// fixed size.
constexpr uint16_t kShortLiteral = 16;
struct Literal {
  const char* bytes;
  uint16_t length;
  char copy[kShortLiteral];
};

struct FormatPiece {
  Literal literal;  // the bytes before the conversion
  Conversion conversion;
  bool blank;  // a blank where the sign of a value of 0 or more would stand
  bool zeros;  // filled to the width with zeros rather than blanks
  uint8_t width;
};

constexpr int kMostConversions = 8;
// The widest a number conversion may be, its width included.
constexpr uint8_t kWidestConversion = 24;

struct LineFormat {
  FormatPiece pieces[kMostConversions];
  int count;
  Literal tail;  // the bytes after the last conversion
};

namespace line_format_detail {

// Not constexpr: reaching one in a format stops the compile.
inline void unknownConversion() {}

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr Literal literalOf(const char* from, const char* to) {
  Literal l{};
  l.bytes = from;
  l.length = static_cast<uint16_t>(to - from);
  for (uint16_t k = 0; k < l.length && k < kShortLiteral; ++k) {
    l.copy[k] = from[k];
  }
  return l;
}

}  // namespace line_format_detail

constexpr LineFormat lineFormat(const char* format) {
  LineFormat f{};
  const char* literal = format;
  const char* p = format;
  for (; *p != '\0'; ++p) {
    if (*p != '%') continue;
    if (f.count == kMostConversions) line_format_detail::unknownConversion();
    FormatPiece& piece = f.pieces[f.count++];
    piece.literal = line_format_detail::literalOf(literal, p);
    ++p;
    for (;; ++p) {
      if (*p == ' ') {
        piece.blank = true;
      } else if (*p == '0') {
        piece.zeros = true;
      } else {
        break;
      }
    }
    while (line_format_detail::isDigit(*p)) {
      piece.width = static_cast<uint8_t>(piece.width * 10 + (*p++ - '0'));
      if (piece.width >= kWidestConversion) {
        line_format_detail::unknownConversion();
      }
    }
    if (*p == 'l') ++p;
    switch (*p) {
      case 's':
        piece.conversion = Conversion::kText;
        break;
      case 'd':
        piece.conversion = Conversion::kSigned;
        break;
      case 'u':
        piece.conversion = Conversion::kUnsigned;
        break;
      case 'x':
        piece.conversion = Conversion::kHex;
        break;
      default:
        line_format_detail::unknownConversion();
    }
    if (piece.conversion == Conversion::kText &&
        (piece.blank || piece.zeros || piece.width != 0)) {
      line_format_detail::unknownConversion();
    }
    literal = p + 1;
  }
  f.tail = line_format_detail::literalOf(literal, p);
  return f;
}

// The bytes of a format outside its conversions.
constexpr size_t literalLength(const LineFormat& f) {
  size_t n = f.tail.length;
  for (int k = 0; k < f.count; ++k) n += f.pieces[k].literal.length;
  return n;
}

#endif  // QUORVEX_OUTPUT_LINE_FORMAT_H_
