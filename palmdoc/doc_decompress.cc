#include "palmdoc/doc_decompress.h"

#include <cstring>

#include "palmdoc/doc_code_block.h"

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
constexpr uint32_t kLongestReference = kLengthMask + kShortestReference;

// Every code of a block is written with one move of this many bytes.
constexpr uint32_t kMove = 16;
// The room a block needs for its moves: at most one back-reference per two
// of its bytes, and the last move's bytes behind its text.
constexpr uint32_t kBlockRoom = kCodeBlockSize / 2 * kLongestReference + kMove;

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

// Expands the code at src[*in], checking, before it writes its first byte,
// that all the bytes it writes fit, which fails exactly where a check
// before each byte would. False when the code does not fit or is malformed.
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

// What each code byte means to the block loop, looked up rather than
// branched on: which of literal, space pair and back-reference comes next
// is as good as random in real text.
struct CodeTables {
  uint64_t referenceMask[256];   // all ones for a back-reference's first byte
  uint16_t farDistance[256];     // its distance bits above the lowest 5
  uint8_t nearDistance[256];     // by the second byte: the lowest 5
  uint8_t referenceLength[256];  // by the second byte
  uint8_t expandedLength[256];   // 1 or 2 for the other codes, else 0
  // The bytes of each literal or space pair at twice its code byte, padded
  // so that a whole move can be read from any of them.
  uint8_t expanded[2 * 256 + kMove];
};

constexpr CodeTables makeCodeTables() {
  CodeTables t{};
  for (uint32_t b = 0; b < 256; ++b) {
    const uint8_t byte = static_cast<uint8_t>(b);
    const bool reference =
        byte >= kBackReferenceFirst && byte < kSpacePairFirst;
    t.referenceMask[b] = reference ? ~uint64_t{0} : 0;
    t.farDistance[b] = static_cast<uint16_t>(
        reference ? ((b << 8) & kBackReferenceBits) >> kDistanceShift : 0);
    t.nearDistance[b] = static_cast<uint8_t>(b >> kDistanceShift);
    t.referenceLength[b] =
        static_cast<uint8_t>((b & kLengthMask) + kShortestReference);
    if (byte >= kSpacePairFirst) {
      t.expanded[2 * b] = kSpace;
      t.expanded[2 * b + 1] = byte & kSpacePairCharMask;
      t.expandedLength[b] = 2;
    } else if (!reference) {
      t.expanded[2 * b] = byte;
      t.expandedLength[b] = 1;
    }
  }
  return t;
}

constexpr CodeTables kCodes = makeCodeTables();

// Where the loader picks among builds of a function when the program starts
// (ELF on x86-64), the block loop gets a second build for processors of the
// last decade, whose bit instructions find and clear the lowest code start
// in one step each; elsewhere there is one build for every processor.
#if defined(__x86_64__) && defined(__ELF__) && defined(__GNUC__)
#define QUORVEX_ALSO_FOR_NEWER_X86 \
  __attribute__((target_clones("default", "arch=x86-64-v3")))
#else
#define QUORVEX_ALSO_FOR_NEWER_X86
#endif

// Expands the codes that block marks in the source bytes from src[in], with
// kBlockRoom bytes of room from *out and at least kMove bytes written.
// Every code is one move of kMove bytes, from the table or from the text
// written so far, chosen by a mask rather than a branch; its length says
// how many of the bytes stay. A back-reference closer than one move, or
// reaching in front of the text, is left to expandCode.
QUORVEX_ALSO_FOR_NEWER_X86 bool expandBlock(const uint8_t* src, uint32_t srcLen,
                                            uint32_t in,
                                            const DocCodeBlock& block,
                                            uint8_t* dst, uint32_t limit,
                                            uint32_t* out) {
  const uint8_t* const codes = src + in;
  // Positions are counted from kMove bytes into the text, so that one
  // comparison refuses both a distance under kMove and one past the text.
  uint8_t* const base = dst + kMove;
  const uintptr_t expandedFromBase =
      reinterpret_cast<uintptr_t>(kCodes.expanded) -
      reinterpret_cast<uintptr_t>(base);
  uint64_t at = *out - kMove;
  uint64_t starts = block.starts;
  while (starts != 0) {
    const uint32_t p = static_cast<uint32_t>(__builtin_ctzll(starts));
    starts &= starts - 1;
    const uint64_t x = codes[p];
    const uint64_t y = codes[p + 1];
    const uint64_t reference = kCodes.referenceMask[x];
    const uint64_t distance =
        uint64_t{kCodes.farDistance[x]} + kCodes.nearDistance[y];
    if (((distance - kMove) & reference) > at) {
      uint32_t codeIn = in + p;
      uint32_t codeOut = static_cast<uint32_t>(at + kMove);
      if (!expandCode(src, srcLen, dst, limit, &codeIn, &codeOut)) {
        return false;
      }
      at = codeOut - kMove;
      continue;
    }
    const uint64_t fromTable = expandedFromBase + 2 * x;
    const uint64_t from =
        fromTable ^ (((at - distance) ^ fromTable) & reference);
    uint8_t move[kMove];
    memcpy(move,
           reinterpret_cast<const uint8_t*>(reinterpret_cast<uintptr_t>(base) +
                                            from),
           kMove);
    memcpy(base + at, move, kMove);
    at += kCodes.expandedLength[x] + (kCodes.referenceLength[y] & reference);
  }
  *out = static_cast<uint32_t>(at + kMove);
  return true;
}

}  // namespace

int32_t decompressDoc(const uint8_t* src, uint32_t srcLen, uint8_t* dst,
                      int16_t capacity) {
  const uint32_t limit = capacity > 0 ? static_cast<uint32_t>(capacity) : 0;
  uint32_t in = 0;
  uint32_t out = 0;
  while (in < srcLen) {
    // A block reads one byte past its 64 for a back-reference at its end.
    if (srcLen - in > kCodeBlockSize && limit - out >= kBlockRoom &&
        out >= kMove) {
      const DocCodeBlock block = scanCodeBlock(src + in);
      if (!expandBlock(src, srcLen, in, block, dst, limit, &out)) return -1;
      in += block.end;
      if (!block.stopsAtRun) continue;
    }
    if (!expandCode(src, srcLen, dst, limit, &in, &out)) return -1;
  }
  return static_cast<int32_t>(out);
}
