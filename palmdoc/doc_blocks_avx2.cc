// Built with AVX2 and BMI enabled; called only where the processor has them.
#include "palmdoc/doc_block_loop.h"
#include "palmdoc/doc_blocks.h"

bool expandDocBlocksAvx2(const uint8_t* src, uint32_t srcLen, uint32_t* in,
                         uint8_t* dst, uint32_t limit, uint32_t* out) {
  return expandDocBlocksHere(src, srcLen, in, dst, limit, out);
}
