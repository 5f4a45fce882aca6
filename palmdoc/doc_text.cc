/*
 * Compacts text in place: memchr finds the next dropped byte, and the whole stretch before it
 * moves forward.
 */
#include "palmdoc/doc_text.h"

#include <cstring>

namespace {

uint8_t* findByte(uint8_t* from, uint8_t* end, uint8_t b) {
  void* found = memchr(from, b, static_cast<size_t>(end - from));
  return found != nullptr ? static_cast<uint8_t*>(found) : end;
}

}  // namespace

size_t dropNulsAndReturns(uint8_t* text, size_t n) {
  uint8_t* const end = text + n;
  uint8_t* nul = findByte(text, end, '\0');
  uint8_t* cr = findByte(text, end, '\r');
  uint8_t* kept = text;  // end of the bytes kept so far
  uint8_t* piece = text;
  for (;;) {
    uint8_t* stop = nul < cr ? nul : cr;
    const size_t length = static_cast<size_t>(stop - piece);
    // Source and target may overlap, hence memmove; up to the first dropped byte nothing needs to
    // move.
    if (kept != piece) memmove(kept, piece, length);
    kept += length;
    if (stop == end) return static_cast<size_t>(kept - text);
    piece = stop + 1;
    // Only the pointer just used is searched again: "a\r\rb" is scanned for NUL once.
    if (stop == nul) {
      nul = findByte(piece, end, '\0');
    } else {
      cr = findByte(piece, end, '\r');
    }
  }
}
