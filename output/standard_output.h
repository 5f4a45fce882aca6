// Standard output, the one path by which the program writes its text. The
// bytes collect in one static buffer, which is handed to the system when it
// is full, before every write to the error stream and at exit: the bytes of
// each stream and their order on a shared file are those of unbuffered
// streams. A full buffer is written up to its last block edge (see
// write_blocks.h), the bytes after it staying for the next write.
#ifndef QUORVEX_OUTPUT_STANDARD_OUTPUT_H_
#define QUORVEX_OUTPUT_STANDARD_OUTPUT_H_

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "bytes/write_blocks.h"

// A whole block and room for the longest piece a writer builds in place.
constexpr size_t kOutputBufferSize = kWriteBlock + 16 * 1024;

// Leaves standard output to the buffer; call before anything is written.
void startOutput();
// Hands what the buffer holds to the system.
void flushOutput();

namespace output_detail {

struct OutputBuffer {
  size_t used;
  uint64_t written;  // bytes handed to the system so far
  uint8_t bytes[kOutputBufferSize];
};
extern OutputBuffer standardOutput;

// Writes up to the last block edge, and all the buffer holds if that still
// leaves less than n bytes free (n at most kOutputBufferSize).
void makeRoom(size_t n);
// Makes room for n bytes, or writes them past the buffer.
void writeAfterMakingRoom(const uint8_t* bytes, size_t n);

}  // namespace output_detail

// Exactly n bytes. The appends are inline: most are a few bytes long.
inline void writeOut(const uint8_t* bytes, size_t n) {
  output_detail::OutputBuffer& out = output_detail::standardOutput;
  if (n > kOutputBufferSize - out.used) {
    output_detail::writeAfterMakingRoom(bytes, n);
    return;
  }
  memcpy(out.bytes + out.used, bytes, n);
  out.used += n;
}

// A text up to its NUL.
inline void writeOut(const char* text) {
  writeOut(reinterpret_cast<const uint8_t*>(text), strlen(text));
}

inline void writeOutByte(uint8_t byte) {
  output_detail::OutputBuffer& out = output_detail::standardOutput;
  if (out.used == kOutputBufferSize) output_detail::makeRoom(1);
  out.bytes[out.used++] = byte;
}

// For writers that build their bytes in place: at least n free bytes at the
// buffer's end (n at most kOutputBufferSize), of which the caller then
// fills some and hands them on with takeOutput.
inline uint8_t* outputRoom(size_t n) {
  output_detail::OutputBuffer& out = output_detail::standardOutput;
  if (n > kOutputBufferSize - out.used) output_detail::makeRoom(n);
  return out.bytes + out.used;
}

// n is at most what outputRoom made free.
inline void takeOutput(size_t n) {
  output_detail::OutputBuffer& out = output_detail::standardOutput;
  assert(n <= kOutputBufferSize - out.used);
  out.used += n;
}

#endif  // QUORVEX_OUTPUT_STANDARD_OUTPUT_H_
