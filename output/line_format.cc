#include "output/line_format.h"

#include <cstring>

#include "output/reserved_line.h"
#include "output/standard_output.h"

namespace {

// The decimal digits of 0 to 99, two by two.
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233"
    "34353637383940414243444546474849505152535455565758596061626364656667"
    "6869707172737475767778798081828384858687888990919293949596979899";

// The widest number text: as many blanks or zeros as the widest width.
constexpr size_t kNumberTextSize = kWidestConversion;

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

// Writes the text of n into to[0] to to[n.length - 1], from the last byte
// back. The digits are written where they stay: read back at once as a
// wider piece, bytes just stored one by one would stall the copy. As above,
// the divisors are constants.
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
    // Two digits a step: the dates, times and record numbers of the lines
    // are mostly two- and four-digit numbers.
    while (v >= 100) {
      p -= 2;
      memcpy(p, kPairs + 2 * (v % 100), 2);
      v /= 100;
    }
    if (v >= 10) {
      p -= 2;
      memcpy(p, kPairs + 2 * v, 2);
    } else {
      *--p = kDigits[v];
    }
  }
  if (piece.zeros) {
    while (p - to > (n.sign ? 1 : 0)) *--p = '0';
    if (n.sign) *--p = n.signChar;
  } else {
    if (n.sign) *--p = n.signChar;
    while (p != to) *--p = ' ';
  }
}

// A zero-filled decimal of two or four digits whose value fills its width
// exactly, as the numbers of dates and times do: its text is its digits.
bool fillsItsWidth(const FormatPiece& piece, int64_t number) {
  if (!piece.zeros || piece.blank || piece.conversion == Conversion::kHex) {
    return false;
  }
  if (piece.width == 2) return number >= 0 && number < 100;
  if (piece.width == 4) return number >= 0 && number < 10000;
  return false;
}

void writeFilledDigits(uint8_t width, uint32_t value, char* to) {
  if (width == 4) {
    memcpy(to, kPairs + 2 * (value / 100), 2);
    to += 2;
    value %= 100;
  }
  memcpy(to, kPairs + 2 * value, 2);
}

template <typename Sink>
void formatTo(Sink& sink, const LineFormat& format, FormatArgs args) {
  const FormatArg* arg = args.begin();
  for (int k = 0; k < format.count; ++k) {
    const FormatPiece& piece = format.pieces[k];
    sink.putLiteral(piece.literal);
    if (arg == args.end()) continue;
    if (piece.conversion == Conversion::kText) {
      sink.put(arg->text, arg->length);
    } else if (fillsItsWidth(piece, arg->number)) {
      char digits[4];
      writeFilledDigits(piece.width, static_cast<uint32_t>(arg->number),
                        digits);
      sink.put(digits, piece.width);
    } else {
      sink.putNumber(piece, numberText(piece, arg->number));
    }
    ++arg;
  }
  sink.putLiteral(format.tail);
}

struct OutputSink {
  void put(const char* bytes, size_t n) {
    writeOut(reinterpret_cast<const uint8_t*>(bytes), n);
  }
  void putLiteral(const Literal& l) {
    if (l.length > kShortLiteral) {
      put(l.bytes, l.length);
      return;
    }
    memcpy(outputRoom(kShortLiteral), l.copy, kShortLiteral);
    takeOutput(l.length);
  }
  void putNumber(const FormatPiece& piece, const NumberText& n) {
    writeNumber(piece, n, reinterpret_cast<char*>(outputRoom(n.length)));
    takeOutput(n.length);
  }
};

struct TextSink {
  char* text;
  size_t room;  // bytes that may still be taken, less the NUL
  size_t length;
  void put(const char* bytes, size_t n) {
    const size_t taken = n < room ? n : room;
    memcpy(text + length, bytes, taken);
    length += taken;
    room -= taken;
  }
  // Short pieces in one move of fixed size where the room allows.
  template <size_t kMove>
  void putInOneMove(const char* bytes, size_t n) {
    if (n > kMove || room < kMove) {
      put(bytes, n);
      return;
    }
    memcpy(text + length, bytes, kMove);
    length += n;
    room -= n;
  }
  void putLiteral(const Literal& l) {
    if (l.length > kShortLiteral) {
      put(l.bytes, l.length);
      return;
    }
    putInOneMove<kShortLiteral>(l.copy, l.length);
  }
  void putNumber(const FormatPiece& piece, const NumberText& n) {
    if (n.length <= room) {
      writeNumber(piece, n, text + length);
      length += n.length;
      room -= n.length;
      return;
    }
    char number[kNumberTextSize];
    writeNumber(piece, n, number);
    put(number, n.length);
  }
};

}  // namespace

FormatArg::FormatArg(const char* t) : text(t), length(strlen(t)) {}

void printLine(const LineFormat& format, FormatArgs args) {
  OutputSink sink;
  formatTo(sink, format, args);
}

size_t formatLine(char* text, size_t capacity, const LineFormat& format,
                  FormatArgs args) {
  if (capacity == 0) return 0;
  TextSink sink{text, capacity - 1, 0};
  formatTo(sink, format, args);
  text[sink.length] = '\0';
  return sink.length;
}

void printLine(ReservedLine& line, const LineFormat& format, FormatArgs args) {
  TextSink sink{reinterpret_cast<char*>(line.position()), line.room(), 0};
  formatTo(sink, format, args);
  line.skip(sink.length);
}

void printLiteral(ReservedLine& line, const Literal& literal) {
  TextSink sink{reinterpret_cast<char*>(line.position()), line.room(), 0};
  sink.putLiteral(literal);
  line.skip(sink.length);
}
