/*
 * Walks a parsed format once, writing each literal piece and then the argument that goes with it,
 * and last the tail. The walk is a template over a sink: one sink appends to the standard output
 * buffer, the other fills a caller's array and cuts what doesn't fit.
 */
#include "output/line_format.h"

#include <cstring>

#include "output/number_text.h"
#include "output/standard_output.h"

namespace {

// The widest number text: as many blanks or zeros as the widest width.
constexpr size_t kNumberTextSize = kWidestConversion;

// A zero-filled decimal of two or four digits whose value fills its width
// exactly, as the numbers of dates and times do: its text is its digits.
bool fillsItsWidth(const FormatPiece& piece, int64_t number) {
  // A blank takes one place of the width, and hex digits can't come from the decimal pair table.
  if (!piece.zeros || piece.blank || piece.conversion == Conversion::kHex) {
    return false;
  }
  if (piece.width == 2) return number >= 0 && number < 100;
  if (piece.width == 4) return number >= 0 && number < 10000;
  return false;
}

void writeFilledDigits(uint8_t width, uint32_t value, char* to) {
  // Needs a value below 10000 here, or below 100 for width 2, or the table is read past its pairs:
  // 1987 gives pair 19, then 87.
  if (width == 4) {
    memcpy(to, kDecimalPairs.text + 2 * (value / 100), 2);
    to += 2;
    value %= 100;
  }
  memcpy(to, kDecimalPairs.text + 2 * value, 2);
}

template <typename Sink>
void formatTo(Sink& sink, const LineFormat& format, FormatArgs args) {
  const FormatArg* arg = args.begin();
  for (int k = 0; k < format.count; ++k) {
    const FormatPiece& piece = format.pieces[k];
    sink.putLiteral(piece.literal);
    // When arguments run out, the remaining conversions write nothing but their literals still
    // appear; surplus arguments are ignored.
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
    // Copies all 16 bytes whatever the length; only l.length are taken, so the next piece
    // overwrites the rest.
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
  // room + length stays at capacity - 1.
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
    // The move writes kMove bytes even for a shorter piece, so that much room must be left.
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
    // writeNumber fills from the last byte back, so a number to be cut is built whole first:
    // "-1234" with room 3 leaves "-12".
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
  // Without this, capacity - 1 would wrap to a huge room.
  if (capacity == 0) return 0;
  TextSink sink{text, capacity - 1, 0};
  formatTo(sink, format, args);
  text[sink.length] = '\0';
  // The length kept after cutting, not the full length snprintf would return.
  return sink.length;
}
