#include "output/line_format.h"

#include <cstring>

#include "output/reserved_line.h"
#include "output/standard_output.h"

namespace {

// The widest number text: as many blanks or zeros as the widest width. A
// number is laid out to end in the middle of a buffer twice that size, so
// that it can be copied in one move of fixed size.
constexpr size_t kNumberTextSize = kWidestConversion;
using NumberBuffer = char[2 * kNumberTextSize];

// Writes value's digits at the end of text and returns where the first
// stands; the divisors are constants so that no division is done.
char* decimalDigits(uint32_t value, char* end) {
  char* p = end;
  do {
    *--p = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return p;
}

char* hexDigits(uint32_t value, char* end) {
  static const char kDigits[] = "0123456789abcdef";
  char* p = end;
  do {
    *--p = kDigits[value % 16];
    value /= 16;
  } while (value != 0);
  return p;
}

// The text of a number conversion, laid out at the end of buffer; returns
// where it begins.
char* numberText(const FormatPiece& piece, int64_t number,
                 NumberBuffer& buffer) {
  char* const end = buffer + kNumberTextSize;
  char* p;
  bool sign = false;
  char signChar = ' ';
  if (piece.conversion == Conversion::kHex) {
    p = hexDigits(static_cast<uint32_t>(number), end);
  } else {
    const bool negative = piece.conversion == Conversion::kSigned && number < 0;
    const uint32_t magnitude = negative ? static_cast<uint32_t>(-number)
                                        : static_cast<uint32_t>(number);
    p = decimalDigits(magnitude, end);
    sign = negative || piece.blank;
    if (negative) signChar = '-';
  }
  const ptrdiff_t width = piece.width;
  if (piece.zeros) {
    while (end - p < width - (sign ? 1 : 0)) *--p = '0';
    if (sign) *--p = signChar;
  } else {
    if (sign) *--p = signChar;
    while (end - p < width) *--p = ' ';
  }
  return p;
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
    } else {
      NumberBuffer buffer;
      const char* text = numberText(piece, arg->number, buffer);
      sink.putNumber(text,
                     static_cast<size_t>(buffer + kNumberTextSize - text));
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
  void putNumber(const char* text, size_t n) {
    memcpy(outputRoom(kNumberTextSize), text, kNumberTextSize);
    takeOutput(n);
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
  void putNumber(const char* number, size_t n) {
    putInOneMove<kNumberTextSize>(number, n);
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
