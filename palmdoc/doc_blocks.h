// The PalmDoc block loop, built for every processor and, on x86-64 with
// GCC or clang, once more for processors with AVX2 and BMI.
#ifndef QUORVEX_PALMDOC_DOC_BLOCKS_H_
#define QUORVEX_PALMDOC_DOC_BLOCKS_H_

#include <cstddef>
#include <cstdint>

// Expands whole blocks of compressed codes from src[*in] into dst from
// *out, advancing both, while enough room is left, and stops in front of a
// run code; the codes after that are for expandCode. False on a malformed
// code.
using DocBlockLoop = bool (*)(const uint8_t* src, uint32_t srcLen, uint32_t* in,
                              uint8_t* dst, uint32_t limit, uint32_t* out);

bool expandDocBlocks(const uint8_t* src, uint32_t srcLen, uint32_t* in,
                     uint8_t* dst, uint32_t limit, uint32_t* out);

#if defined(QUORVEX_DOC_BLOCKS_AVX2)
// The same for processors with AVX2 and BMI.
bool expandDocBlocksAvx2(const uint8_t* src, uint32_t srcLen, uint32_t* in,
                         uint8_t* dst, uint32_t limit, uint32_t* out);
#endif

constexpr size_t kMostDocBlockLoops = 2;

// Puts the builds of the block loop that this processor can run into
// loops, the fastest first, and returns how many there are.
size_t docBlockLoopsHere(DocBlockLoop loops[kMostDocBlockLoops]);

// decompressDoc with the given build of the block loop.
int32_t decompressDocWith(DocBlockLoop blockLoop, const uint8_t* src,
                          uint32_t srcLen, uint8_t* dst, int16_t capacity);

#endif  // QUORVEX_PALMDOC_DOC_BLOCKS_H_
