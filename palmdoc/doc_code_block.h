// Where the codes of PalmDoc-compressed bytes start, found for 64 source
// bytes at once. A back-reference takes two bytes and every other code one,
// except a run, whose length is in its code byte. Every maximal stretch of
// bytes 0x80-0xBF that could open a back-reference begins at a code start
// (the byte before it is a one-byte code or the second byte of a
// back-reference), so within the stretch the back-references start at every
// other byte; that settles all the code starts up to the first run.
#ifndef QUORVEX_PALMDOC_DOC_CODE_BLOCK_H_
#define QUORVEX_PALMDOC_DOC_CODE_BLOCK_H_

#include <cstdint>

constexpr uint32_t kCodeBlockSize = 64;

struct DocCodeBlock {
  // Bit i set: a code starts at byte i. Only codes in front of the first
  // run code are marked.
  uint64_t starts;
  // Where the codes marked in starts end: at the first run code, if there
  // is one (then stopsAtRun), else 64, or 65 when the last code is a
  // back-reference whose second byte lies behind the block.
  uint32_t end;
  bool stopsAtRun;
};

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

// The codes of a block whose first byte starts a code, from its bytes that
// may open a back-reference (0x80-0xBF) and its run codes (0x01-0x08), one
// bit per byte.
inline DocCodeBlock codeBlockOf(uint64_t referenceFirst, uint64_t runCodes) {
  const uint64_t references = referenceStarts(referenceFirst);
  // A byte is a code start unless it follows a back-reference start.
  DocCodeBlock block{~(references << 1),
                     kCodeBlockSize + static_cast<uint32_t>(references >> 63),
                     false};
  const uint64_t runs = runCodes & block.starts;
  if (runs != 0) {
    const uint64_t firstRun = runs & (0 - runs);
    block.starts &= firstRun - 1;
    block.end = static_cast<uint32_t>(__builtin_ctzll(firstRun));
    block.stopsAtRun = true;
  }
  return block;
}

#endif  // QUORVEX_PALMDOC_DOC_CODE_BLOCK_H_
