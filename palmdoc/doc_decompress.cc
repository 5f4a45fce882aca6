#include "palmdoc/doc_decompress.h"

#include "palmdoc/doc_blocks.h"
#include "palmdoc/doc_code_step.h"

size_t docBlockLoopsHere(DocBlockLoop loops[kMostDocBlockLoops]) {
  size_t n = 0;
#if defined(QUORVEX_DOC_BLOCKS_AVX2)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi")) {
    loops[n++] = expandDocBlocksAvx2;
  }
#endif
  loops[n++] = expandDocBlocks;
  return n;
}

int32_t decompressDocWith(DocBlockLoop blockLoop, const uint8_t* src,
                          uint32_t srcLen, uint8_t* dst, int16_t capacity) {
  const uint32_t limit = capacity > 0 ? static_cast<uint32_t>(capacity) : 0;
  uint32_t in = 0;
  uint32_t out = 0;
  while (in < srcLen) {
    if (limit - out >= kBlockRoom) {
      if (!blockLoop(src, srcLen, &in, dst, limit, &out)) return -1;
      if (in == srcLen) break;
    }
    if (!expandCode(src, srcLen, dst, limit, &in, &out)) return -1;
  }
  return static_cast<int32_t>(out);
}

namespace {

DocBlockLoop fastestBlockLoop() {
  DocBlockLoop loops[kMostDocBlockLoops];
  docBlockLoopsHere(loops);
  return loops[0];
}

const DocBlockLoop kBlockLoop = fastestBlockLoop();

}  // namespace

int32_t decompressDoc(const uint8_t* src, uint32_t srcLen, uint8_t* dst,
                      int16_t capacity) {
  return decompressDocWith(kBlockLoop, src, srcLen, dst, capacity);
}
