#include "convert/text_writer.h"

#include "output/standard_output.h"

namespace {

constexpr uint8_t kLineFeed = '\n';
constexpr uint8_t kByteOne = 0x01;
// A line feed becomes the two characters backslash and n.
constexpr uint8_t kBackslash = '\\';
constexpr uint8_t kLetterN = 'n';
constexpr uint8_t kBar = '|';

}  // namespace

void writeText(const RecordText& text) { writeOut(text.bytes, text.length); }

// The text goes in pieces of at most half the output buffer, each escaped
// straight into the buffer's free end.
void writeEscapedText(const RecordText& text, bool barForByteOne) {
  constexpr size_t kPiece = kOutputBufferSize / 2;
  const uint8_t* from = text.bytes;
  size_t left = text.length;
  while (left > 0) {
    const size_t n = left < kPiece ? left : kPiece;
    uint8_t* const start = outputRoom(2 * n);
    uint8_t* to = start;
    for (size_t i = 0; i < n; ++i) {
      const uint8_t byte = from[i];
      *to++ = byte;
      if (byte > kByteOne && byte != kLineFeed) continue;
      if (byte == kLineFeed) {
        to[-1] = kBackslash;
        *to++ = kLetterN;
      } else if (byte == kByteOne && barForByteOne) {
        to[-1] = kBar;
      }
    }
    takeOutput(static_cast<size_t>(to - start));
    from += n;
    left -= n;
  }
}
