#include "palmdoc/doc_code_block.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Bytes that may open a back-reference (0x80-0xBF) and run codes
// (0x01-0x08), one bit per byte of the block.
struct ByteClasses {
  uint64_t referenceFirst;
  uint64_t run;
};

ByteClasses classifyPlain(const uint8_t* block) {
  ByteClasses c{0, 0};
  for (uint32_t i = 0; i < kCodeBlockSize; ++i) {
    const uint8_t b = block[i];
    c.referenceFirst |= uint64_t{(b & 0xC0) == 0x80} << i;
    c.run |= uint64_t{b >= 0x01 && b <= 0x08} << i;
  }
  return c;
}

#if defined(__SSE2__)
ByteClasses classifyVector(const uint8_t* block) {
  // As signed bytes, 0x80-0xBF are exactly those below -64; adding 0x7F
  // moves 0x01-0x08 to -128..-121 and nothing else there.
  const __m128i referenceAbove = _mm_set1_epi8(-64);
  const __m128i runShift = _mm_set1_epi8(0x7F);
  const __m128i runAbove = _mm_set1_epi8(-120);
  ByteClasses c{0, 0};
  for (uint32_t k = 0; k < kCodeBlockSize / 16; ++k) {
    const __m128i v =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * k));
    const uint32_t reference = static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_cmpgt_epi8(referenceAbove, v)));
    const uint32_t run = static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_cmpgt_epi8(runAbove, _mm_add_epi8(v, runShift))));
    c.referenceFirst |= uint64_t{reference} << (16 * k);
    c.run |= uint64_t{run} << (16 * k);
  }
  return c;
}
#endif

// The back-reference starts among the candidates: the first byte of each
// stretch of candidates and every other byte after it. Adding the stretch
// starts at even positions to the candidates carries through exactly those
// stretches, which tells them from the ones starting at odd positions.
uint64_t referenceStarts(uint64_t candidates) {
  constexpr uint64_t kEven = 0x5555555555555555u;
  const uint64_t stretchStarts = candidates & ~(candidates << 1);
  const uint64_t evenStretches =
      candidates & ~(candidates + (stretchStarts & kEven));
  const uint64_t oddStretches = candidates & ~evenStretches;
  return (evenStretches & kEven) | (oddStretches & ~kEven);
}

DocCodeBlock codesOf(const ByteClasses& c) {
  const uint64_t references = referenceStarts(c.referenceFirst);
  // A byte is a code start unless it follows a back-reference start.
  DocCodeBlock block{~(references << 1),
                     kCodeBlockSize + static_cast<uint32_t>(references >> 63),
                     false};
  const uint64_t runs = c.run & block.starts;
  if (runs != 0) {
    const uint64_t firstRun = runs & (0 - runs);
    block.starts &= firstRun - 1;
    block.end = static_cast<uint32_t>(__builtin_ctzll(firstRun));
    block.stopsAtRun = true;
  }
  return block;
}

}  // namespace

DocCodeBlock scanCodeBlockPlain(const uint8_t* block) {
  return codesOf(classifyPlain(block));
}

DocCodeBlock scanCodeBlock(const uint8_t* block) {
#if defined(__SSE2__)
  return codesOf(classifyVector(block));
#else
  return codesOf(classifyPlain(block));
#endif
}
