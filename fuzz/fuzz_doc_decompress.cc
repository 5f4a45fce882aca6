// The PalmDoc decoder on any bytes. The first two input bytes give the
// capacity (big-endian, signed as the decoder takes it); the rest is the
// compressed source. The destination is a heap block of exactly that
// capacity, so AddressSanitizer catches a write past it, and the source is
// libFuzzer's exact-size copy, so a read past the source's end is caught too.
//
// The decoder is run twice, over destinations filled with 0x00 and with
// 0xFF: a decoder that reads a destination byte it has not written gives two
// different texts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "convert/doc_decompress.h"
#include "pdb/byte_order.h"

namespace {

constexpr size_t kCapacityBytes = 2;

void fail(const char* what, int32_t result, int16_t capacity) {
  fprintf(stderr, "decompressDoc: %s (result %d, capacity %d)\n", what,
          static_cast<int>(result), static_cast<int>(capacity));
  abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kCapacityBytes) return 0;
  const int16_t capacity = static_cast<int16_t>(getBE16(data));
  const uint8_t* src = data + kCapacityBytes;
  const uint32_t srcLen = static_cast<uint32_t>(size - kCapacityBytes);
  const size_t room = capacity > 0 ? static_cast<size_t>(capacity) : 0;

  // A heap block of exactly room bytes, even of none, so that ASan sees
  // the first byte written past it.
  uint8_t* const zerosDst = new uint8_t[room];
  uint8_t* const onesDst = new uint8_t[room];
  memset(zerosDst, 0x00, room);
  memset(onesDst, 0xFF, room);

  const int32_t a = decompressDoc(src, srcLen, zerosDst, capacity);
  const int32_t b = decompressDoc(src, srcLen, onesDst, capacity);
  if (a < -1 || a > static_cast<int32_t>(room))
    fail("result out of range", a, capacity);
  if (a != b)
    fail("result depends on the destination's old bytes", a, capacity);
  if (a > 0 && memcmp(zerosDst, onesDst, static_cast<size_t>(a)) != 0) {
    fail("text depends on the destination's old bytes", a, capacity);
  }
  delete[] zerosDst;
  delete[] onesDst;
  return 0;
}
