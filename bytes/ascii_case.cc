/*
 * Walks two zero-terminated texts in step until their folded bytes differ or both end.
 */
#include "bytes/ascii_case.h"

namespace {

unsigned upper(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

}  // namespace

int compareIgnoringCase(const char* a, const char* b) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* q = reinterpret_cast<const unsigned char*>(b);
  for (;; ++p, ++q) {
    unsigned x = upper(*p);
    unsigned y = upper(*q);
    if (x != y) return x < y ? -1 : 1;
    // x equals y here, so both texts end together.
    if (x == 0) return 0;
  }
}
