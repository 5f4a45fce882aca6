#include "output/standard_output.h"

#include <cstdio>
#include <cstring>

namespace {

uint8_t outputBuffer[kOutputBufferSize];
size_t outputUsed = 0;

void writeThrough(const uint8_t* bytes, size_t n) {
  // As with stdio, the results of writes are not looked at.
  if (n > 0) fwrite(bytes, 1, n, stdout);
}

}  // namespace

void startOutput() {
  // stdout's own buffer would copy every byte a second time.
  setvbuf(stdout, nullptr, _IONBF, 0);
  outputUsed = 0;
}

void flushOutput() {
  writeThrough(outputBuffer, outputUsed);
  outputUsed = 0;
}

void writeOut(const uint8_t* bytes, size_t n) {
  if (n > kOutputBufferSize - outputUsed) {
    flushOutput();
    if (n >= kOutputBufferSize) {
      writeThrough(bytes, n);
      return;
    }
  }
  if (n > 0) memcpy(outputBuffer + outputUsed, bytes, n);
  outputUsed += n;
}

void writeOut(const char* text) {
  writeOut(reinterpret_cast<const uint8_t*>(text), strlen(text));
}

void writeOutByte(uint8_t byte) {
  if (outputUsed == kOutputBufferSize) flushOutput();
  outputBuffer[outputUsed++] = byte;
}

uint8_t* outputRoom(size_t n) {
  if (n > kOutputBufferSize - outputUsed) flushOutput();
  return outputBuffer + outputUsed;
}

void takeOutput(size_t n) {
  const size_t room = kOutputBufferSize - outputUsed;
  outputUsed += n < room ? n : room;
}
