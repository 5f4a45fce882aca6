// A line built in place at the free end of the output buffer, for lines of
// many short pieces: room for the whole line is made once, the caller writes
// its pieces inside that room, and finish takes the bytes into the output.
// Nothing else may write to standard output meanwhile. The longest line a
// caller can ask for is a bound it checks when it is compiled
// (fitsReservedLine); the room is never cut to fit.
#ifndef QUORVEX_OUTPUT_RESERVED_LINE_H_
#define QUORVEX_OUTPUT_RESERVED_LINE_H_

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "output/standard_output.h"

// Whether a line of at most `most` bytes can be built in place.
constexpr bool fitsReservedLine(size_t most) {
  return most <= kOutputBufferSize;
}

class ReservedLine {
 public:
  explicit ReservedLine(size_t most)
      : start_(outputRoom(most)), to_(start_), end_(start_ + most) {
    assert(fitsReservedLine(most));
  }
  ReservedLine(const ReservedLine&) = delete;
  ReservedLine& operator=(const ReservedLine&) = delete;

  // Where the caller may write up to room() bytes itself, then skip them.
  uint8_t* position() { return to_; }
  size_t room() const { return static_cast<size_t>(end_ - to_); }
  void skip(size_t n) {
    assert(n <= room());
    to_ += n;
  }

  void finish() { takeOutput(static_cast<size_t>(to_ - start_)); }

 private:
  uint8_t* const start_;
  uint8_t* to_;
  uint8_t* const end_;
};

#endif  // QUORVEX_OUTPUT_RESERVED_LINE_H_
