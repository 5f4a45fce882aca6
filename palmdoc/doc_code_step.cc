/*
 * Decompresses a whole text through expandCodes, without the block loop.
 */
#include "palmdoc/doc_code_step.h"

#include "palmdoc/doc_decoders.h"

int32_t decompressDocByCode(const uint8_t* src, uint32_t srcLen, uint8_t* dst,
                            int16_t capacity) {
  const uint32_t limit = docTextLimit(capacity);
  uint32_t in = 0;
  uint32_t out = 0;
  // With stop at srcLen, success means the whole source was consumed.
  if (!expandCodes(src, srcLen, srcLen, dst, limit, &in, &out)) return -1;
  return static_cast<int32_t>(out);
}
