#include "reports/output.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr size_t kOutputBufferSize = 64 * 1024;
char outputBuffer[kOutputBufferSize];

}  // namespace

void startOutput() {
  setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
}

void flushOutput() { fflush(stdout); }

void printOut(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vfprintf(stdout, format, args);
  va_end(args);
}

void writeOut(const uint8_t* bytes, size_t n) {
  if (n > 0) fwrite(bytes, 1, n, stdout);
}

void printErr(const char* format, ...) {
  fflush(stdout);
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
