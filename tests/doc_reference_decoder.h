// PalmDoc decoding as the format describes it, one byte and one check at a
// time: what every build of the decoder is compared with, by the tests and
// by the fuzzer.
#ifndef QUORVEX_TESTS_DOC_REFERENCE_DECODER_H_
#define QUORVEX_TESTS_DOC_REFERENCE_DECODER_H_

#include <cstddef>
#include <cstdint>
#include <vector>

// The result decompressDoc must give for srcLen bytes from src with room
// for capacity bytes (none when it is negative): the length of the text,
// or -1 when a byte does not fit and for the malformed codes (a run or
// back-reference cut off by the source's end, a distance of 0 or one that
// reaches in front of the text). text gets the bytes written; on -1 those
// in front of the byte that failed.
int32_t referenceDecodeDoc(const uint8_t* src, size_t srcLen, int32_t capacity,
                           std::vector<uint8_t>* text);

using DocDecoder = int32_t (*)(const uint8_t* src, uint32_t srcLen,
                               uint8_t* dst, int16_t capacity);

struct DocDecoderBuild {
  const char* name;
  DocDecoder decode;
};

// The builds of the decoder this program has and this processor runs:
// the code-at-a-time loop and, where it is built, the block loop.
std::vector<DocDecoderBuild> docDecoderBuilds();

#endif  // QUORVEX_TESTS_DOC_REFERENCE_DECODER_H_
