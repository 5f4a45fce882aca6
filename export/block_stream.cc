#include "export/block_stream.h"

#include <cerrno>
#include <cstring>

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

// All n bytes to the file, however many calls that takes.
bool writeToFile(int file, const char* bytes, size_t n) {
  while (n > 0) {
#ifdef _WIN32
    const int wrote = _write(file, bytes, static_cast<unsigned>(n));
#else
    const ssize_t wrote = ::write(file, bytes, n);
#endif
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    bytes += wrote;
    n -= static_cast<size_t>(wrote);
  }
  return true;
}

}  // namespace

BlockStream::BlockStream(std::FILE* out) : out_(out), file_(fileNumber(out)) {
  const long at = std::ftell(out);
  written_ = at > 0 ? static_cast<uint64_t>(at) : 0;
}

// A write of a block or more goes to the file itself, after what the stream
// holds: stdio would send the first of its own buffers of it apart from the
// rest. A stream without a file (a memory stream) takes every write.
void BlockStream::write(const char* bytes, size_t n) {
  if (n == 0) return;
  written_ += n;
  if (file_ < 0 || n < kWriteBlock) {
    if (std::fwrite(bytes, 1, n, out_) != n) failed_ = true;
    return;
  }
  if (std::fflush(out_) != 0 || !writeToFile(file_, bytes, n)) failed_ = true;
}

size_t BlockStream::makeRoom(char* buffer, size_t used, size_t size, size_t n) {
  size_t whole = bytesToLastEdge(written_, used);
  if (whole == 0) whole = used;
  write(buffer, whole);
  std::memmove(buffer, buffer + whole, used - whole);
  const size_t left = used - whole;
  if (n <= size - left) return left;
  write(buffer, left);
  return 0;
}
