// A stdio stream that an export writer hands its buffer to up to the
// stream's last block edge (output/write_blocks.h), so that a file
// receives whole blocks.
#ifndef QUORVEX_EXPORT_BLOCK_STREAM_H_
#define QUORVEX_EXPORT_BLOCK_STREAM_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>

class BlockStream {
 public:
  // The blocks are counted from where out stands, or from the writer's
  // first byte where it cannot tell (a pipe).
  explicit BlockStream(std::FILE* out);

  std::FILE* file() const { return out_; }
  // Whether a write went wrong.
  bool failed() const { return failed_; }

  void write(const char* bytes, size_t n);
  // Writes buffer[0, used) up to the last block edge within it, or all of
  // it where none lies there, and moves the rest to the buffer's start;
  // returns how many bytes are left.
  size_t writeToEdge(char* buffer, size_t used);

 private:
  std::FILE* out_;
  int file_;  // the stream's file descriptor, or -1
  uint64_t written_;
  bool failed_ = false;
};

#endif  // QUORVEX_EXPORT_BLOCK_STREAM_H_
