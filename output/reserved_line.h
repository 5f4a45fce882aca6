// A line built in place at the free end of the output buffer, for lines of
// many short pieces: room for the whole line is made once, each piece is
// then a copy checked against that room, and finish takes the bytes into the
// output. Nothing else may write to standard output meanwhile.
#ifndef QUORVEX_OUTPUT_RESERVED_LINE_H_
#define QUORVEX_OUTPUT_RESERVED_LINE_H_

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "output/standard_output.h"

class ReservedLine {
 public:
  // most is at most kOutputBufferSize.
  explicit ReservedLine(size_t most)
      : start_(outputRoom(most)), to_(start_), end_(start_ + most) {}
  ReservedLine(const ReservedLine&) = delete;
  ReservedLine& operator=(const ReservedLine&) = delete;

  // A piece that would not fit is left out, which the room made for the
  // line never lets happen.
  void put(const uint8_t* bytes, size_t n) {
    if (n > room()) return;
    memcpy(to_, bytes, n);
    to_ += n;
  }
  void put(const char* text) {
    put(reinterpret_cast<const uint8_t*>(text), strlen(text));
  }
  void putByte(uint8_t byte) {
    if (room() > 0) *to_++ = byte;
  }

  // Where the caller may write up to room() bytes itself, then skip them.
  uint8_t* position() { return to_; }
  size_t room() const { return static_cast<size_t>(end_ - to_); }
  void skip(size_t n) { to_ += n < room() ? n : room(); }

  void finish() { takeOutput(static_cast<size_t>(to_ - start_)); }

 private:
  uint8_t* const start_;
  uint8_t* to_;
  uint8_t* const end_;
};

#endif  // QUORVEX_OUTPUT_RESERVED_LINE_H_
