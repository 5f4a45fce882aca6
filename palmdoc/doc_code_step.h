// The PalmDoc codes one at a time, and what the block loop that expands
// many codes at once shares with that step.
#ifndef QUORVEX_PALMDOC_DOC_CODE_STEP_H_
#define QUORVEX_PALMDOC_DOC_CODE_STEP_H_

#include <cstdint>
#include <cstring>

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
constexpr uint32_t kLongestReference = kLengthMask + kShortestReference;

// The decoder writes a back-reference, and the block loop every code, with
// moves of this many bytes where the room allows.
constexpr uint32_t kMove = 16;

// Copies length bytes from distance bytes back, front to back, so that a
// distance shorter than the length repeats the last distance bytes. With a
// distance of at least 8, two moves of 8 bytes write the same bytes as a
// byte-at-a-time copy: each move reads only bytes that are already final,
// the second reading what the first has just written where the distance is
// under 16. Bytes written past length stay below the room, and the next
// steps write over them.
inline void copyBack(uint8_t* to, uint32_t distance, uint32_t length,
                     uint32_t room) {
  constexpr uint32_t kHalf = kMove / 2;
  const uint8_t* from = to - distance;
  if (distance >= kHalf && room >= kMove) {
    memcpy(to, from, kHalf);
    memcpy(to + kHalf, from + kHalf, kHalf);
    return;
  }
  for (uint32_t k = 0; k < length; ++k) to[k] = from[k];
}

// Expands the code at src[*in] into dst from *out, checking, before it
// writes its first byte, that all the bytes it writes stay below limit,
// which fails exactly where a check before each byte would. False when the
// code does not fit or is malformed.
inline bool expandCode(const uint8_t* src, uint32_t srcLen, uint8_t* dst,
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
    const uint32_t left = srcLen - *in;
    if (left < x || room < x) return false;
    // Eight bytes where the source and the room hold them, the bytes past
    // the run's written over by the next steps.
    if (left >= kRunLast && room >= kRunLast) {
      memcpy(dst + *out, src + *in, kRunLast);
    } else {
      memcpy(dst + *out, src + *in, x);
    }
    *in += x;
    *out += x;
  } else {
    if (room == 0) return false;
    dst[(*out)++] = x;
  }
  return true;
}

// The bytes of each literal and space pair at twice its code byte, padded
// so that a move of kMove bytes may start at any of them, and how many
// bytes each code byte but a back-reference's writes: what the quick step
// takes without a branch on the kind.
struct DocLiteralTable {
  uint8_t bytes[2 * 256 + kMove];
  uint8_t length[256];
};

constexpr DocLiteralTable makeDocLiteralTable() {
  DocLiteralTable t{};
  for (uint32_t b = 0; b < 256; ++b) {
    const uint8_t x = static_cast<uint8_t>(b);
    t.bytes[2 * b] = x >= kSpacePairFirst ? kSpace : x;
    t.bytes[2 * b + 1] = x & kSpacePairCharMask;
    t.length[b] = x >= kSpacePairFirst              ? 2
                  : x >= kRunFirst && x <= kRunLast ? x
                                                    : 1;
  }
  return t;
}

inline constexpr DocLiteralTable kDocLiterals = makeDocLiteralTable();

// Expands the codes from src[*in] up to stop (at most srcLen), the last
// one ending at or behind it. While the source holds a move's bytes after
// the code byte and the room a move, a code is one move of kMove bytes:
// from the table for a literal or space pair, from the text behind for a
// back-reference of distance 8 or more (which, as in copyBack, reads only
// bytes already final), from the source for a run, so that the step does
// not branch on the kind of code, which in text is as good as random. The
// rest go through expandCode.
inline bool expandCodes(const uint8_t* src, uint32_t srcLen, uint32_t stop,
                        uint8_t* dst, uint32_t limit, uint32_t* in,
                        uint32_t* out) {
  constexpr uint32_t kHalf = kMove / 2;
  uint32_t codeIn = *in;
  uint32_t codeOut = *out;
  // The quick steps read a move's bytes after the code byte, write a move
  // and start once the text holds 8 bytes.
  const uint32_t quickEnd =
      srcLen > kMove ? (stop < srcLen - kMove ? stop : srcLen - kMove) : 0;
  const uint32_t quickLimit = limit >= kMove ? limit - kMove : 0;
  while (codeIn < stop && codeOut < kHalf) {
    if (!expandCode(src, srcLen, dst, limit, &codeIn, &codeOut)) return false;
  }
  while (codeIn < stop) {
    if (codeIn >= quickEnd || codeOut > quickLimit) {
      if (!expandCode(src, srcLen, dst, limit, &codeIn, &codeOut)) {
        return false;
      }
      continue;
    }
    const uint32_t x = src[codeIn];
    const uint32_t code = ((x << 8) | src[codeIn + 1]) & kBackReferenceBits;
    const uint32_t distance = code >> kDistanceShift;
    const uint32_t reference = (x & kSpacePairFirst) == kBackReferenceFirst;
    const uint32_t run = x - kRunFirst <= kRunLast - kRunFirst;
    // A back-reference closer than 8 or farther than the text goes to
    // expandCode; one test for every kind, since the others count as 8.
    if (((distance - kHalf) & (0 - reference)) > codeOut - kHalf) {
      if (!expandCode(src, srcLen, dst, limit, &codeIn, &codeOut)) {
        return false;
      }
      continue;
    }
    // The source and the lengths chosen by masks: a compiler turns a
    // choice by a condition into the branch this step avoids.
    uint8_t* const to = dst + codeOut;
    const uintptr_t ifReference = 0 - uintptr_t{reference};
    const uintptr_t ifRun = 0 - uintptr_t{run};
    const uintptr_t literal =
        reinterpret_cast<uintptr_t>(kDocLiterals.bytes + 2 * x);
    const uintptr_t behind = reinterpret_cast<uintptr_t>(to - distance);
    const uintptr_t runBytes = reinterpret_cast<uintptr_t>(src + codeIn + 1);
    uintptr_t fromAddress = literal ^ ((behind ^ literal) & ifReference);
    fromAddress ^= (runBytes ^ fromAddress) & ifRun;
    const uint8_t* const from = reinterpret_cast<const uint8_t*>(fromAddress);
    uint8_t half[kHalf];
    memcpy(half, from, kHalf);
    memcpy(to, half, kHalf);
    memcpy(half, from + kHalf, kHalf);
    memcpy(to + kHalf, half, kHalf);
    const uint32_t otherLength = kDocLiterals.length[x];
    const uint32_t referenceLength = (code & kLengthMask) + kShortestReference;
    codeIn += 1 + reference + (x & static_cast<uint32_t>(ifRun));
    codeOut += otherLength ^ ((referenceLength ^ otherLength) &
                              static_cast<uint32_t>(ifReference));
  }
  *in = codeIn;
  *out = codeOut;
  return true;
}

// The capacity as the highest end of the text; none when negative.
inline uint32_t docTextLimit(int16_t capacity) {
  return capacity > 0 ? static_cast<uint32_t>(capacity) : 0;
}

#endif  // QUORVEX_PALMDOC_DOC_CODE_STEP_H_
