// A line built in place at the free end of the output buffer, for lines of
// many short pieces: room for the whole line is made once, the caller writes
// its pieces inside that room, and finish takes the bytes into the output.
// Nothing else may write to standard output meanwhile.
#ifndef QUORVEX_OUTPUT_RESERVED_LINE_H_
#define QUORVEX_OUTPUT_RESERVED_LINE_H_

#include <cstddef>
#include <cstdint>

#include "output/standard_output.h"

class ReservedLine {
 public:
  // The room is most bytes, or the whole buffer where most is more.
  explicit ReservedLine(size_t most)
      : start_(outputRoom(most)),
        to_(start_),
        end_(start_ + (most < kOutputBufferSize ? most : kOutputBufferSize)) {}
  ReservedLine(const ReservedLine&) = delete;
  ReservedLine& operator=(const ReservedLine&) = delete;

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
