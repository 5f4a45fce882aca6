#include "convert/text_writer.h"

#include "output/error_stream.h"
#include "output/standard_output.h"

namespace {

constexpr uint8_t kLineFeed = '\n';
constexpr uint8_t kByteOne = 0x01;
constexpr const char* kEscapedLineFeed = "\\n";
constexpr const char* kBar = "|";

}  // namespace

void writeText(const RecordText& text) { writeOut(text.bytes, text.length); }

void writeEscapedText(const RecordText& text, bool barForByteOne) {
  uint32_t pieceStart = 0;
  for (uint32_t i = 0; i < text.length; ++i) {
    const uint8_t byte = text.bytes[i];
    const bool bar = barForByteOne && byte == kByteOne;
    if (byte != kLineFeed && !bar) continue;
    writeOut(text.bytes + pieceStart, i - pieceStart);
    printOut("%s", bar ? kBar : kEscapedLineFeed);
    pieceStart = i + 1;
  }
  writeOut(text.bytes + pieceStart, text.length - pieceStart);
}
