#include "output/error_stream.h"

#include <cstdarg>
#include <cstdio>

#include "output/standard_output.h"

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
