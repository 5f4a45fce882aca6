/*
 * Hands each call, arguments unchanged, to the one decoder picked by the preprocessor, so nothing
 * is chosen at run time.
 */
#include "palmdoc/doc_decompress.h"

#include "palmdoc/doc_decoders.h"

int32_t decompressDoc(const uint8_t* src, uint32_t srcLen, uint8_t* dst,
                      int16_t capacity) {
#if defined(QUORVEX_DOC_BLOCK_LOOP)
  return decompressDocByBlocks(src, srcLen, dst, capacity);
#else
  return decompressDocByCode(src, srcLen, dst, capacity);
#endif
}
