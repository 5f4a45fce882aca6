// Where the codes of PalmDoc-compressed bytes start, found for 64 source
// bytes at once. A back-reference takes two bytes and every other code one,
// except a run, whose length is in its code byte. Every maximal stretch of
// bytes 0x80-0xBF that could open a back-reference begins at a code start
// (the byte before it is a one-byte code or the second byte of a
// back-reference), so within the stretch the back-references start at every
// other byte; that settles all the code starts from a known one up to the
// next run, and from where that run ends up to the one after.
#ifndef QUORVEX_PALMDOC_DOC_CODE_BLOCK_H_
#define QUORVEX_PALMDOC_DOC_CODE_BLOCK_H_

#include <cstdint>

constexpr uint32_t kCodeBlockSize = 64;

// The index of the lowest bit set in x, which is not 0, for compilers
// without a builtin: the lowest bit times a de Bruijn sequence has a
// different top six bits for each of the 64 bits.
inline uint32_t lowestBitIndexPortable(uint64_t x) {
  static const uint8_t kIndexOfTop[64] = {
      0,  1,  2,  53, 3,  7,  54, 27, 4,  38, 41, 8,  34, 55, 48, 28,
      62, 5,  39, 46, 44, 42, 22, 9,  24, 35, 59, 56, 49, 18, 29, 11,
      63, 52, 6,  26, 37, 40, 33, 47, 61, 45, 43, 21, 23, 58, 17, 10,
      51, 25, 36, 32, 60, 20, 57, 16, 50, 31, 19, 15, 30, 14, 13, 12};
  return kIndexOfTop[((x & (0 - x)) * 0x022FDD63CC95386Du) >> 58];
}

// The index of the lowest bit set in x, which is not 0.
inline uint32_t lowestBitIndex(uint64_t x) {
#if defined(__GNUC__)
  return static_cast<uint32_t>(__builtin_ctzll(x));
#else
  return lowestBitIndexPortable(x);
#endif
}

// The back-reference starts among the candidates: the first byte of each
// stretch of candidates and every other byte after it. Adding the stretch
// starts at even positions to the candidates carries through exactly those
// stretches, which tells them from the ones starting at odd positions.
inline uint64_t referenceStarts(uint64_t candidates) {
  constexpr uint64_t kEven = 0x5555555555555555u;
  const uint64_t stretchStarts = candidates & ~(candidates << 1);
  const uint64_t evenStretches =
      candidates & ~(candidates + (stretchStarts & kEven));
  const uint64_t oddStretches = candidates & ~evenStretches;
  return (evenStretches & kEven) | (oddStretches & ~kEven);
}

// The code starts from byte from (below 64) on, where a code starts, as if
// no run came after it, from the bytes that may open a back-reference
// (0x80-0xBF), one bit per byte: every byte but those that follow a
// back-reference's start. Sets *end to where the last of them ends: 64, or
// 65 when it is a back-reference whose second byte lies behind the block.
inline uint64_t codeStartsFrom(uint64_t referenceFirst, uint32_t from,
                               uint32_t* end) {
  const uint64_t references = referenceStarts(referenceFirst >> from) << from;
  *end = kCodeBlockSize + static_cast<uint32_t>(references >> 63);
  return ~(references << 1) & (~uint64_t{0} << from);
}

#endif  // QUORVEX_PALMDOC_DOC_CODE_BLOCK_H_
