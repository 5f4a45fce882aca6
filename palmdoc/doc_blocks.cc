#include "palmdoc/doc_blocks.h"

#include "palmdoc/doc_block_loop.h"

bool expandDocBlocks(const uint8_t* src, uint32_t srcLen, uint32_t* in,
                     uint8_t* dst, uint32_t limit, uint32_t* out) {
  return expandDocBlocksHere(src, srcLen, in, dst, limit, out);
}
