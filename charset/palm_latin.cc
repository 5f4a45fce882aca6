#include "charset/palm_latin.h"

#include "bytes/byte_words.h"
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

PalmLatinDecoder::PalmLatinDecoder() {
  std::string utf8;
  for (int i = 0; i < 128; ++i) {
    utf8.clear();
    appendCodePoint(palmLatinCodePoint(static_cast<uint8_t>(0x80 + i)), &utf8);
    upper_[i][0] = static_cast<uint8_t>(utf8.size());
    for (size_t k = 0; k < utf8.size(); ++k) {
      upper_[i][k + 1] = static_cast<uint8_t>(utf8[k]);
    }
  }
}

void PalmLatinDecoder::appendUtf8(const uint8_t* bytes, size_t length,
                                  std::string* out) const {
  size_t i = 0;
  while (i < length) {
    // A run of plain ASCII goes over in one append.
    size_t run = i;
    while (length - run >= kWordBytes) {
      const uint64_t word = hostWordAt(bytes + run);
      if (anyTopBit(word) || anyByteInRange(word, 0x14, 0x1A)) break;
      run += kWordBytes;
    }
    while (run < length && bytes[run] < 0x14) ++run;
    while (run < length && bytes[run] >= 0x1A && bytes[run] < 0x80) ++run;
    if (run > i) {
      out->append(reinterpret_cast<const char*>(bytes + i), run - i);
      i = run;
      continue;
    }
    const uint8_t byte = bytes[i++];
    if (byte < 0x80) {
      appendCodePoint(palmLatinCodePoint(byte), out);
    } else {
      const uint8_t* form = upper_[byte - 0x80];
      out->append(reinterpret_cast<const char*>(form + 1), form[0]);
    }
  }
}
