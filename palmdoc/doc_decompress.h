// PalmDoc decompression: the byte-oriented LZ77 scheme of compressed Doc
// e-texts. The compressed form has no header, length or end marker; decoding
// runs until the source bytes are used up. Each step starts with a code byte:
//
//   0x00, 0x09-0x7F  literal: the byte itself
//   0x01-0x08        run: the next 1-8 source bytes, copied whatever they are
//   0x80-0xBF        back-reference, two bytes: the low 14 bits of the
//                    big-endian pair hold the distance back into the text
//                    already produced (upper 11 bits, 1-2047) and the
//                    length less 3 (lowest 3 bits, 3-10 bytes)
//   0xC0-0xFF        space pair: a space, then the byte & 0x7F
#ifndef QUORVEX_PALMDOC_DOC_DECOMPRESS_H_
#define QUORVEX_PALMDOC_DOC_DECOMPRESS_H_

#include <cstddef>
#include <cstdint>

// A compressed Doc record expands to at most 8191 bytes of text; the room
// the converter gives it has a byte to spare.
constexpr size_t kDocBufferSize = 8192;
constexpr int16_t kDocTextCapacity = static_cast<int16_t>(kDocBufferSize - 1);

// How many bytes behind the text a successful call may overwrite: the
// decoder writes codes with moves of 16 bytes, the bytes behind a code
// being written over by the codes after it.
constexpr size_t kDocOverwriteBehindText = 15;

// Expands one PalmDoc-compressed record of srcLen bytes into dst. Returns the
// number of bytes written, or -1 when the text needs more than capacity bytes
// or the source is malformed: a run or back-reference that reaches past the
// source's end, a back-reference of distance 0 or one reaching in front of
// the text written so far. Never reads src at or past srcLen, never reads
// a dst byte this call has not written, never writes dst at or past capacity.
// Writes no terminator. On success the bytes from dst[result] up to
// dst[result + kDocOverwriteBehindText - 1], where they lie below capacity,
// may have been overwritten, and no byte after them; on -1 dst holds a
// partial text and any byte below capacity may have been overwritten.
int32_t decompressDoc(const uint8_t* src, uint32_t srcLen, uint8_t* dst,
                      int16_t capacity);

#endif  // QUORVEX_PALMDOC_DOC_DECOMPRESS_H_
