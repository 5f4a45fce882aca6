#include "reports/output.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>

#if !defined(_WIN32)
#include <sys/uio.h>
#include <unistd.h>
#endif

namespace {

constexpr size_t kOutputBufferSize = 64 * 1024;
char outputBuffer[kOutputBufferSize];

#if !defined(_WIN32)

// Bytes held in place, written with one writev once they make a buffer's
// worth. They and the bytes in stdout's buffer are never both pending:
// each kind is flushed before the other is taken.
constexpr int kMostHeldPieces = 64;
iovec heldPieces[kMostHeldPieces];
int heldCount = 0;
size_t heldBytes = 0;

// Hands every held piece to fd, taking up after a short write.
void writeAllPieces(int fd) {
  iovec* piece = heldPieces;
  int left = heldCount;
  while (left > 0) {
    const ssize_t written = writev(fd, piece, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // as with stdio, a failed write loses its bytes
    size_t done = static_cast<size_t>(written);
    while (left > 0 && done >= piece->iov_len) {
      done -= piece->iov_len;
      ++piece;
      --left;
    }
    if (left > 0) {
      piece->iov_base = static_cast<char*>(piece->iov_base) + done;
      piece->iov_len -= done;
    }
  }
}

// Writes the held pieces, through stdout's own descriptor or, when it has
// none, through stdout itself.
void writeHeldPieces() {
  if (heldCount == 0) return;
  const int fd = fileno(stdout);
  if (fd >= 0) {
    writeAllPieces(fd);
  } else {
    for (int k = 0; k < heldCount; ++k) {
      fwrite(heldPieces[k].iov_base, 1, heldPieces[k].iov_len, stdout);
    }
    fflush(stdout);
  }
  heldCount = 0;
  heldBytes = 0;
}

#else

void writeHeldPieces() {}

#endif

}  // namespace

void startOutput() {
  setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
}

void flushOutput() {
  writeHeldPieces();
  fflush(stdout);
}

void printOut(const char* format, ...) {
  writeHeldPieces();
  va_list args;
  va_start(args, format);
  vfprintf(stdout, format, args);
  va_end(args);
}

void writeOut(const uint8_t* bytes, size_t n) {
  writeHeldPieces();
  if (n > 0) fwrite(bytes, 1, n, stdout);
}

#if !defined(_WIN32)

void writeOutInPlace(const uint8_t* bytes, size_t n) {
  if (n == 0) return;
  if (heldCount == 0) fflush(stdout);
  heldPieces[heldCount].iov_base = const_cast<uint8_t*>(bytes);
  heldPieces[heldCount].iov_len = n;
  ++heldCount;
  heldBytes += n;
  if (heldCount == kMostHeldPieces || heldBytes >= kOutputBufferSize) {
    writeHeldPieces();
  }
}

bool outputHoldsBytesInPlace() { return heldCount > 0; }

#else

void writeOutInPlace(const uint8_t* bytes, size_t n) { writeOut(bytes, n); }

bool outputHoldsBytesInPlace() { return false; }

#endif

void printErr(const char* format, ...) {
  flushOutput();
  va_list args;
  va_start(args, format);
  vfprintf(stderr, format, args);
  va_end(args);
  // Windows' msvcrt buffers the error stream when it is no terminal.
  fflush(stderr);
}

void progressLine(int verbose) {
  if (verbose) printErr("\n");
}

void progressDot(int verbose) {
  if (verbose) printErr(".");
}

SpacedNumber spacedUnsigned(uint32_t value, int width) {
  char digits[12];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);

  SpacedNumber result;
  constexpr int kWidest = static_cast<int>(sizeof result.text) - 1;
  if (width > kWidest) width = kWidest;
  int pos = 0;
  for (int pad = width - (n + 1); pad > 0; --pad) result.text[pos++] = ' ';
  result.text[pos++] = ' ';
  while (n > 0) result.text[pos++] = digits[--n];
  result.text[pos] = '\0';
  return result;
}
