// The PalmDoc block loop as it is built for processors without vector
// instructions, compiled here on any processor so that the tests run it.
#ifndef QUORVEX_TESTS_DOC_BLOCKS_PLAIN_H_
#define QUORVEX_TESTS_DOC_BLOCKS_PLAIN_H_

#include <cstdint>

bool expandDocBlocksPlain(const uint8_t* src, uint32_t srcLen, uint32_t* in,
                          uint8_t* dst, uint32_t limit, uint32_t* out);

#endif  // QUORVEX_TESTS_DOC_BLOCKS_PLAIN_H_
