#include "export/block_stream.h"

#include <cstring>

#include "output/write_blocks.h"

namespace {

int fileNumber(std::FILE* stream) {
#ifdef _WIN32
  return _fileno(stream);
#else
  return fileno(stream);
#endif
}

}  // namespace

BlockStream::BlockStream(std::FILE* out) : out_(out) {
  // Every write is of whole blocks or the end of the document, which the
  // stream's own buffer would only copy and cut: glibc sends the first
  // buffer's worth of a large write apart from the rest. The writers that
  // hand their blocks to a BlockStream are the first to use the stream. A
  // stream without a file (a memory stream) cannot do without its buffer.
  if (fileNumber(out) >= 0) std::setvbuf(out, nullptr, _IONBF, 0);
  const long at = std::ftell(out);
  written_ = at > 0 ? static_cast<uint64_t>(at) : 0;
}

void BlockStream::write(const char* bytes, size_t n) {
  if (n == 0) return;
  if (std::fwrite(bytes, 1, n, out_) != n) failed_ = true;
  written_ += n;
}

size_t BlockStream::writeToEdge(char* buffer, size_t used) {
  size_t n = bytesToLastEdge(written_, used);
  if (n == 0) n = used;
  write(buffer, n);
  // stdio keeps the tail of a write that is not a whole number of its own
  // buffers, which would cut the next block.
  if (std::fflush(out_) != 0) failed_ = true;
  std::memmove(buffer, buffer + n, used - n);
  return used - n;
}
