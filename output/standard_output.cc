#include "output/standard_output.h"

#include <cstdio>

namespace output_detail {

OutputBuffer standardOutput;

namespace {

void writeThrough(const uint8_t* bytes, size_t n) {
  // As with stdio, the results of writes are not looked at.
  if (n > 0) fwrite(bytes, 1, n, stdout);
}

}  // namespace

void writeAfterFlush(const uint8_t* bytes, size_t n) {
  flushOutput();
  if (n >= kOutputBufferSize) {
    writeThrough(bytes, n);
    return;
  }
  memcpy(standardOutput.bytes, bytes, n);
  standardOutput.used = n;
}

}  // namespace output_detail

void startOutput() {
  // stdout's own buffer would copy every byte a second time.
  setvbuf(stdout, nullptr, _IONBF, 0);
  output_detail::standardOutput.used = 0;
}

void flushOutput() {
  output_detail::OutputBuffer& out = output_detail::standardOutput;
  output_detail::writeThrough(out.bytes, out.used);
  out.used = 0;
}
