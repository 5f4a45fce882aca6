// The PalmDoc decoder as it was before the block loops: one code at a time,
// kept unchanged as the measure the decoder's builds are set against.
#ifndef QUORVEX_BENCH_DOC_OLD_LOOP_H_
#define QUORVEX_BENCH_DOC_OLD_LOOP_H_

#include <cstdint>

int32_t decompressDocOldLoop(const uint8_t* src, uint32_t srcLen, uint8_t* dst,
                             int16_t capacity);

#endif  // QUORVEX_BENCH_DOC_OLD_LOOP_H_
