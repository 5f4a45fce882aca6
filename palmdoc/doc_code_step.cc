#include "palmdoc/doc_code_step.h"

#include <cstring>

namespace {

// Copies length bytes from distance bytes back, front to back, so that a
// distance shorter than the length repeats the last distance bytes. With a
// distance of at least 8, two moves of 8 bytes write the same bytes as a
// byte-at-a-time copy: each move reads only bytes that are already final,
// the second reading what the first has just written where the distance is
// under 16. Bytes written past length stay below the room, and the next
// steps write over them.
void copyBack(uint8_t* to, uint32_t distance, uint32_t length, uint32_t room) {
  constexpr uint32_t kHalf = kMove / 2;
  const uint8_t* from = to - distance;
  if (distance >= kHalf && room >= kMove) {
    memcpy(to, from, kHalf);
    memcpy(to + kHalf, from + kHalf, kHalf);
    return;
  }
  for (uint32_t k = 0; k < length; ++k) to[k] = from[k];
}

}  // namespace

bool expandCode(const uint8_t* src, uint32_t srcLen, uint8_t* dst,
                uint32_t limit, uint32_t* in, uint32_t* out) {
  const uint8_t x = src[(*in)++];
  const uint32_t room = limit - *out;
  if (x >= kSpacePairFirst) {
    if (room < 2) return false;
    dst[*out] = kSpace;
    dst[*out + 1] = x & kSpacePairCharMask;
    *out += 2;
  } else if (x >= kBackReferenceFirst) {
    if (*in == srcLen) return false;
    const uint32_t code =
        ((uint32_t{x} << 8) | src[(*in)++]) & kBackReferenceBits;
    const uint32_t distance = code >> kDistanceShift;
    const uint32_t length = (code & kLengthMask) + kShortestReference;
    if (distance == 0 || distance > *out || room < length) return false;
    copyBack(dst + *out, distance, length, room);
    *out += length;
  } else if (x >= kRunFirst && x <= kRunLast) {
    if (srcLen - *in < x || room < x) return false;
    memcpy(dst + *out, src + *in, x);
    *in += x;
    *out += x;
  } else {
    if (room == 0) return false;
    dst[(*out)++] = x;
  }
  return true;
}
