// The PalmDoc codes one at a time, and what the block loops that expand
// many codes at once share with that step.
#ifndef QUORVEX_PALMDOC_DOC_CODE_STEP_H_
#define QUORVEX_PALMDOC_DOC_CODE_STEP_H_

#include <cstdint>

#include "palmdoc/doc_code_block.h"

constexpr uint8_t kRunFirst = 0x01;
constexpr uint8_t kRunLast = 0x08;
constexpr uint8_t kBackReferenceFirst = 0x80;
constexpr uint8_t kSpacePairFirst = 0xC0;

constexpr uint8_t kSpace = 0x20;
constexpr uint8_t kSpacePairCharMask = 0x7F;

constexpr uint32_t kBackReferenceBits = 0x3FFF;
constexpr uint32_t kDistanceShift = 3;
constexpr uint32_t kLengthMask = 0x7;
constexpr uint32_t kShortestReference = 3;
constexpr uint32_t kLongestReference = kLengthMask + kShortestReference;

// The block loops write every code with one move of this many bytes.
constexpr uint32_t kMove = 16;
// The room a block needs for its moves: at most one back-reference per two
// of its bytes, and the last move's bytes behind its text.
constexpr uint32_t kBlockRoom = kCodeBlockSize / 2 * kLongestReference + kMove;

// Expands the code at src[*in] into dst from *out, checking, before it
// writes its first byte, that all the bytes it writes stay below limit,
// which fails exactly where a check before each byte would. False when the
// code does not fit or is malformed.
bool expandCode(const uint8_t* src, uint32_t srcLen, uint8_t* dst,
                uint32_t limit, uint32_t* in, uint32_t* out);

#endif  // QUORVEX_PALMDOC_DOC_CODE_STEP_H_
