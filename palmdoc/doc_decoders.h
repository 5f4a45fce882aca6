// The builds of the PalmDoc decoder that decompressDoc chooses from when
// the program is compiled, for the tests, the fuzzer and the benchmark to
// run each of them. Both keep decompressDoc's contract.
#ifndef QUORVEX_PALMDOC_DOC_DECODERS_H_
#define QUORVEX_PALMDOC_DOC_DECODERS_H_

#include <cstdint>

// The block loop needs SSE2, which every x86-64 processor has; a build
// configured without vector instructions leaves it out.
#if defined(__SSE2__) && !defined(QUORVEX_NO_SIMD)
#define QUORVEX_DOC_BLOCK_LOOP 1
#endif

// One code at a time: every processor's decoder without SSE2.
int32_t decompressDocByCode(const uint8_t* src, uint32_t srcLen, uint8_t* dst,
                            int16_t capacity);

#if defined(QUORVEX_DOC_BLOCK_LOOP)
// 64 source bytes at a time, with SSE2, the last bytes one code at a time.
int32_t decompressDocByBlocks(const uint8_t* src, uint32_t srcLen, uint8_t* dst,
                              int16_t capacity);
#endif

#endif  // QUORVEX_PALMDOC_DOC_DECODERS_H_
