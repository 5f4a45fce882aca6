/*
 * Sorts a block's 64 bytes, one by one, into bit masks for codeBlockOf.
 */
#include "palmdoc/doc_code_block.h"

DocCodeBlock scanCodeBlock(const uint8_t* block) {
  uint64_t referenceFirst = 0;
  uint64_t runCodes = 0;
  for (uint32_t i = 0; i < kCodeBlockSize; ++i) {
    const uint8_t b = block[i];
    // Widened before the shift, since i reaches 63.
    referenceFirst |= uint64_t{(b & 0xC0) == 0x80} << i;
    runCodes |= uint64_t{b >= 0x01 && b <= 0x08} << i;
  }
  return codeBlockOf(referenceFirst, runCodes);
}
