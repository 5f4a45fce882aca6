#include "export/output_sink.h"

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "bytes/write_blocks.h"

namespace {

int fileNumber(std::FILE* stream) {
#ifdef _WIN32
  return _fileno(stream);
#else
  return fileno(stream);
#endif
}

// All n bytes to the file, however many calls that takes; 0, or the cause
// of the failure.
int writeToFile(int file, const char* bytes, size_t n) {
  while (n > 0) {
#ifdef _WIN32
    const int wrote = _write(file, bytes, static_cast<unsigned>(n));
#else
    const ssize_t wrote = ::write(file, bytes, n);
#endif
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return errno != 0 ? errno : EIO;
    if (wrote == 0) return EIO;
    bytes += wrote;
    n -= static_cast<size_t>(wrote);
  }
  return 0;
}

}  // namespace

OutputSink::OutputSink(std::FILE* out) : buffer_(new char[kBufferSize]) {
  restart(out);
}

void OutputSink::restart(std::FILE* out) {
  out_ = out;
  file_ = fileNumber(out);
  const long at = std::ftell(out);
  written_ = at > 0 ? static_cast<uint64_t>(at) : 0;
  errorNumber_ = 0;
  used_ = 0;
}

OutputSink::~OutputSink() { write(buffer_.get(), used_); }

void OutputSink::fail(int errorNumber) {
  if (errorNumber_ == 0) errorNumber_ = errorNumber != 0 ? errorNumber : EIO;
}

// A write of a block or more goes to the file itself, after what the stream
// holds: stdio would send the first of its own buffers of it apart from the
// rest. A stream without a file (a memory stream) takes every write. After
// a failure nothing more is sent.
void OutputSink::write(const char* bytes, size_t n) {
  if (n == 0 || failed()) return;
  written_ += n;
  errno = 0;
  if (file_ < 0 || n < kWriteBlock) {
    if (std::fwrite(bytes, 1, n, out_) != n) fail(errno);
    return;
  }
  if (std::fflush(out_) != 0) {
    fail(errno);
    return;
  }
  const int cause = writeToFile(file_, bytes, n);
  if (cause != 0) fail(cause);
}

void OutputSink::makeRoom(size_t n) {
  size_t whole = bytesToLastEdge(written_, used_);
  if (whole == 0) whole = used_;
  write(buffer_.get(), whole);
  std::memmove(buffer_.get(), buffer_.get() + whole, used_ - whole);
  used_ -= whole;
  if (n <= room()) return;
  write(buffer_.get(), used_);
  used_ = 0;
}

void OutputSink::putLong(const char* bytes, size_t n) {
  if (n > kBufferSize) {
    write(buffer_.get(), used_);
    used_ = 0;
    write(bytes, n);
    return;
  }
  makeRoom(n);
  std::memcpy(end(), bytes, n);
  used_ += n;
}

bool OutputSink::finish(std::string* error) {
  write(buffer_.get(), used_);
  used_ = 0;
  errno = 0;
  if (std::fflush(out_) != 0) fail(errno);
  if (std::ferror(out_)) fail(EIO);
  if (!failed()) return true;
  *error =
      std::string("cannot write the output: ") + std::strerror(errorNumber_);
  return false;
}
