#include "tests/doc_blocks_plain.h"

// The block loop picks its instructions by these; without them it is the
// build of processors that have none of them.
#undef __AVX2__
#undef __SSE2__
#include "palmdoc/doc_block_loop.h"

bool expandDocBlocksPlain(const uint8_t* src, uint32_t srcLen, uint32_t* in,
                          uint8_t* dst, uint32_t limit, uint32_t* out) {
  return expandDocBlocksHere(src, srcLen, in, dst, limit, out);
}
