#include "charset/palm_latin.h"

#include "charset/utf8.h"

namespace {

constexpr uint32_t kNone = kReplacementCharacter;

// Bytes 0x80 to 0x9F; from 0xA0 on the byte is its own code point.
constexpr uint32_t kHighControls[32] = {
    0x20AC, kNone,  0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x2662, 0x2663, 0x2661,
    0x2660, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kNone,  0x017E, 0x0178,
};

}  // namespace

uint32_t palmLatinCodePoint(uint8_t byte) {
  switch (byte) {
    case 0x14:
    case 0x15:
    case 0x16:
    case 0x17:
      return kNone;
    case 0x18:
      return 0x2026;
    case 0x19:
      return 0x2007;
    default:
      break;
  }
  if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
  return byte;
}

PalmLatinDecoder::PalmLatinDecoder()
    : table_(Table::ofCharacters([](uint8_t byte, std::string* utf8) {
        appendCodePoint(palmLatinCodePoint(byte), utf8);
      })) {}

void PalmLatinDecoder::appendUtf8(const uint8_t* bytes, size_t length,
                                  std::string* out) const {
  // Piece by piece through room of our own, appended without the string's
  // filling its new room first.
  constexpr size_t kPiece = 256;
  char room[Table::roomFor(kPiece)];
  while (length > 0) {
    const size_t n = length < kPiece ? length : kPiece;
    const char* end = table_->map(bytes, n, room);
    out->append(room, static_cast<size_t>(end - room));
    bytes += n;
    length -= n;
  }
}
