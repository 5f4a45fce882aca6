// The one buffer every export writer writes through: the writers fill it
// in place, and it goes to the stdio stream up to the stream's last block
// edge (bytes/write_blocks.h), so that a file receives whole blocks. A
// write that fails is remembered with its cause, and nothing more is
// written; finish() sends the rest and tells whether all of it arrived.
#ifndef QUORVEX_EXPORT_OUTPUT_SINK_H_
#define QUORVEX_EXPORT_OUTPUT_SINK_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

class OutputSink {
 public:
  static constexpr size_t kBufferSize = 256 * 1024;

  // The blocks are counted from where out stands, or from the sink's first
  // byte where it cannot tell (a pipe).
  explicit OutputSink(std::FILE* out);
  // Sends what is buffered; unchecked, as finish() is where errors are
  // told.
  ~OutputSink();
  OutputSink(const OutputSink&) = delete;
  OutputSink& operator=(const OutputSink&) = delete;

  // The free room of the buffer: a writer stores up to room() bytes at
  // end() and then moves the end with setEnd() or advance().
  char* end() { return buffer_.get() + used_; }
  size_t room() const { return kBufferSize - used_; }
  void setEnd(const char* end) {
    used_ = static_cast<size_t>(end - buffer_.get());
  }
  void advance(size_t n) { used_ += n; }
  // Makes room() at least n (n at most kBufferSize), writing what the
  // buffer holds up to its last block edge, or all of it where that leaves
  // too little.
  void makeRoom(size_t n);

  void put(char c) {
    if (used_ == kBufferSize) makeRoom(1);
    buffer_[used_++] = c;
  }
  // Any length: a text longer than the buffer goes past it.
  void put(const char* bytes, size_t n) {
    if (n > room()) {
      putLong(bytes, n);
      return;
    }
    std::memcpy(end(), bytes, n);
    used_ += n;
  }
  void put(const std::string& bytes) { put(bytes.data(), bytes.size()); }

  // Sends all that is buffered, flushes the stream and checks it. False,
  // with *error "cannot write the output: why", when any write failed.
  bool finish(std::string* error);
  bool failed() const { return errorNumber_ != 0; }
  // How many bytes were given to the sink since its stream was set.
  uint64_t position() const { return written_ + used_; }
  // Forgets what the buffer holds, for a document that is thrown away.
  void abandon() { used_ = 0; }
  // After finish() or abandon(): starts over on another stream with the same
  // buffer, for a run of many small files.
  void restart(std::FILE* out);

 private:
  void putLong(const char* bytes, size_t n);
  void write(const char* bytes, size_t n);
  void fail(int errorNumber);

  std::FILE* out_;
  int file_;  // the stream's file descriptor, or -1
  uint64_t written_;
  int errorNumber_ = 0;  // the cause of the first failed write
  size_t used_ = 0;
  // Allocated once; a quarter megabyte is too much for the stack.
  std::unique_ptr<char[]> buffer_;
};

#endif  // QUORVEX_EXPORT_OUTPUT_SINK_H_
