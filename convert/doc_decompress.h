#ifndef QUORVEX_CONVERT_DOC_DECOMPRESS_H_
#define QUORVEX_CONVERT_DOC_DECOMPRESS_H_

#include <cstdint>

// Expands one PalmDoc-compressed record of srcLen bytes into dst. Returns the
// number of bytes written, or -1 when the text needs more than capacity bytes
// or the source is malformed. Never reads src at or past srcLen, never reads
// a dst byte this call has not written, never writes dst at or past capacity.
int32_t decompressDoc(const uint8_t* src, uint32_t srcLen, uint8_t* dst,
                      int16_t capacity);

#endif  // QUORVEX_CONVERT_DOC_DECOMPRESS_H_
