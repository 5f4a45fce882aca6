/*
 * Answers every call with -1 and leaves dst untouched.
 */
#include "convert/doc_decompress.h"

int32_t decompressDoc(const uint8_t*, uint32_t, uint8_t*, int16_t) { return -1; }
