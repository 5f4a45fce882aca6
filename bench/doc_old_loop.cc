#include "bench/doc_old_loop.h"

#include <cstring>

namespace {

constexpr uint8_t kRunFirst = 0x01;
constexpr uint8_t kRunLast = 0x08;
constexpr uint8_t kBackReferenceFirst = 0x80;
constexpr uint8_t kSpacePairFirst = 0xC0;

constexpr uint8_t kSpace = 0x20;
constexpr uint8_t kSpacePairCharMask = 0x7F;

constexpr uint32_t kBackReferenceBits = 0x3FFF;
constexpr uint32_t kDistanceShift = 3;
constexpr uint32_t kLengthMask = 0x7;
constexpr uint32_t kShortestReference = 3;

// A back-reference is copied in two moves of this many bytes when its
// distance is at least one move and the destination has room for both.
constexpr uint32_t kMove = 8;

// Copies length bytes from distance bytes back, front to back, so that a
// distance shorter than the length repeats the last distance bytes. With a
// distance of at least kMove, two moves of kMove bytes write the same bytes
// as a byte-at-a-time copy: each move reads only bytes that are already
// final, the second reading what the first has just written where the
// distance is under 2 * kMove. Bytes written past length stay below the
// room, and the next steps write over them.
void copyBack(uint8_t* to, uint32_t distance, uint32_t length, uint32_t room) {
  const uint8_t* from = to - distance;
  if (distance >= kMove && room >= 2 * kMove) {
    memcpy(to, from, kMove);
    memcpy(to + kMove, from + kMove, kMove);
    return;
  }
  for (uint32_t k = 0; k < length; ++k) to[k] = from[k];
}

}  // namespace

// Every step checks, before it writes its first byte, that all the bytes it
// writes fit, which fails exactly where a check before each byte would; the
// caller discards the partial text of a failed call.
int32_t decompressDocOldLoop(const uint8_t* src, uint32_t srcLen, uint8_t* dst,
                             int16_t capacity) {
  const uint32_t limit = capacity > 0 ? static_cast<uint32_t>(capacity) : 0;
  uint32_t in = 0;
  uint32_t out = 0;
  while (in < srcLen) {
    const uint8_t x = src[in++];
    const uint32_t room = limit - out;
    if (x >= kSpacePairFirst) {
      if (room < 2) return -1;
      dst[out] = kSpace;
      dst[out + 1] = x & kSpacePairCharMask;
      out += 2;
    } else if (x >= kBackReferenceFirst) {
      if (in == srcLen) return -1;
      const uint32_t code =
          ((uint32_t{x} << 8) | src[in++]) & kBackReferenceBits;
      const uint32_t distance = code >> kDistanceShift;
      const uint32_t length = (code & kLengthMask) + kShortestReference;
      if (distance == 0 || distance > out || room < length) return -1;
      copyBack(dst + out, distance, length, room);
      out += length;
    } else if (x >= kRunFirst && x <= kRunLast) {
      if (srcLen - in < x || room < x) return -1;
      memcpy(dst + out, src + in, x);
      in += x;
      out += x;
    } else {
      if (room == 0) return -1;
      dst[out++] = x;
    }
  }
  return static_cast<int32_t>(out);
}
