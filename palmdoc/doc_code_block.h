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

// Scans the 64 bytes at block, whose first byte starts a code. Reads
// exactly those 64 bytes.
DocCodeBlock scanCodeBlock(const uint8_t* block);

// The same, a byte at a time: what scanCodeBlock does where no vector
// instructions are at hand, and what it is checked against.
DocCodeBlock scanCodeBlockPlain(const uint8_t* block);

#endif  // QUORVEX_PALMDOC_DOC_CODE_BLOCK_H_
