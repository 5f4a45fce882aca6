// A stdio stream that an export writer hands its buffer to up to the
// stream's last block edge (bytes/write_blocks.h), so that a file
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
  // For a writer's buffer of size bytes holding used: writes them up to the
  // last block edge within them, or all where none lies there, moves the
  // rest to the buffer's start, and writes that too if it leaves fewer than
  // n bytes free (n at most size). Returns how many bytes are left.
  size_t makeRoom(char* buffer, size_t used, size_t size, size_t n);

 private:
  std::FILE* out_;
  int file_;  // the stream's file descriptor, or -1
  uint64_t written_;
  bool failed_ = false;
};

#endif  // QUORVEX_EXPORT_BLOCK_STREAM_H_
