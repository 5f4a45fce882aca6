#include "output/standard_output.h"

#include <cstdio>

namespace output_detail {

OutputBuffer standardOutput;

namespace {

void writeThrough(const uint8_t* bytes, size_t n) {
  // As with stdio, the results of writes are not looked at.
  if (n > 0) fwrite(bytes, 1, n, stdout);
  standardOutput.written += n;
}

// The first n bytes of the buffer go; the rest move to its start.
void writeFront(size_t n) {
  OutputBuffer& out = standardOutput;
  writeThrough(out.bytes, n);
  memmove(out.bytes, out.bytes + n, out.used - n);
  out.used -= n;
}

}  // namespace

void makeRoom(size_t n) {
  OutputBuffer& out = standardOutput;
  const size_t whole = bytesToLastEdge(out.written, out.used);
  if (whole > 0) writeFront(whole);
  if (n > kOutputBufferSize - out.used) flushOutput();
}

void writeAfterMakingRoom(const uint8_t* bytes, size_t n) {
  if (n > kOutputBufferSize) {
    flushOutput();
    writeThrough(bytes, n);
    return;
  }
  makeRoom(n);
  memcpy(standardOutput.bytes + standardOutput.used, bytes, n);
  standardOutput.used += n;
}

}  // namespace output_detail

void startOutput() {
  // stdout's own buffer would copy every byte a second time.
  setvbuf(stdout, nullptr, _IONBF, 0);
  output_detail::standardOutput.used = 0;
  output_detail::standardOutput.written = 0;
}

void flushOutput() {
  output_detail::OutputBuffer& out = output_detail::standardOutput;
  output_detail::writeThrough(out.bytes, out.used);
  out.used = 0;
}
