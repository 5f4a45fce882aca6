// Standard output, the one path by which the program writes its text. The
// bytes collect in one static buffer, which is handed to the system when it
// is full, before every write to the error stream and at exit: the bytes of
// each stream and their order on a shared file are those of unbuffered
// streams, at about one write call per buffer of output.
#ifndef QUORVEX_OUTPUT_STANDARD_OUTPUT_H_
#define QUORVEX_OUTPUT_STANDARD_OUTPUT_H_

#include <cstddef>
#include <cstdint>

constexpr size_t kOutputBufferSize = 64 * 1024;

// Leaves standard output to the buffer; call before anything is written.
void startOutput();
// Hands what the buffer holds to the system.
void flushOutput();

// Exactly n bytes.
void writeOut(const uint8_t* bytes, size_t n);
// A text up to its NUL.
void writeOut(const char* text);
void writeOutByte(uint8_t byte);

// For writers that build their bytes in place: at least n free bytes at the
// buffer's end (n at most kOutputBufferSize), of which the caller then
// fills some and hands them on with takeOutput.
uint8_t* outputRoom(size_t n);
void takeOutput(size_t n);

#endif  // QUORVEX_OUTPUT_STANDARD_OUTPUT_H_
