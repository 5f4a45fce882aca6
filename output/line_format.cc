#include "output/line_format.h"

#include <cstring>

#include "output/standard_output.h"

namespace {

// The widest number: a sign and ten digits, or as many blanks or zeros as
// the widest width a format can give.
constexpr size_t kNumberTextSize = 256;

// Writes value at the end of text and returns where its first digit stands.
char* digitsOf(uint32_t value, uint32_t base, char* end) {
  static const char kDigits[] = "0123456789abcdef";
  char* p = end;
  do {
    *--p = kDigits[value % base];
    value /= base;
  } while (value != 0);
  return p;
}

// The text of a number conversion, laid out at the end of buffer; returns
// where it begins.
char* numberText(const FormatPiece& piece, int64_t number,
                 char (&buffer)[kNumberTextSize]) {
  char* const end = buffer + kNumberTextSize;
  const bool negative = piece.conversion == Conversion::kSigned && number < 0;
  uint32_t magnitude;
  if (piece.conversion == Conversion::kSigned) {
    magnitude = negative ? static_cast<uint32_t>(-number)
                         : static_cast<uint32_t>(number);
  } else {
    magnitude = static_cast<uint32_t>(number);
  }
  const uint32_t base = piece.conversion == Conversion::kHex ? 16 : 10;
  char* p = digitsOf(magnitude, base, end);
  const bool sign = negative || (piece.blank && base == 10);
  const char signChar = negative ? '-' : ' ';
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
    sink.put(piece.literal, piece.literalLength);
    if (arg == args.end()) continue;
    if (piece.conversion == Conversion::kText) {
      sink.put(arg->text, arg->length);
    } else {
      char buffer[kNumberTextSize];
      const char* text = numberText(piece, arg->number, buffer);
      sink.put(text, static_cast<size_t>(buffer + kNumberTextSize - text));
    }
    ++arg;
  }
  sink.put(format.tail, format.tailLength);
}

struct OutputSink {
  void put(const char* bytes, size_t n) {
    writeOut(reinterpret_cast<const uint8_t*>(bytes), n);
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
