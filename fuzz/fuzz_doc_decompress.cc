// The PalmDoc decoder on any bytes. The first two input bytes give the
// capacity (big-endian, signed as the decoder takes it); the rest is the
// compressed source. The destination is a heap block of exactly that
// capacity, so AddressSanitizer catches a write past it, and the source is
// libFuzzer's exact-size copy, so a read past the source's end is caught too.
//
// Every build of the decoder that the program has and the processor runs is
// run twice, over destinations filled with 0x00 and with 0xFF: a decoder
// that reads a destination byte it has not written gives two different
// texts. Its result and text are compared with those of the byte-at-a-time
// reference decoder the tests use, and on success the bytes from
// kDocOverwriteBehindText behind the text on must be as they were.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "palmdoc/doc_decompress.h"
#include "pdb/byte_order.h"
#include "tests/doc_reference_decoder.h"

namespace {

constexpr size_t kCapacityBytes = 2;

[[noreturn]] void fail(const char* what, int32_t result, int16_t capacity) {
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

  std::vector<uint8_t> referenceText;
  const int32_t want =
      referenceDecodeDoc(src, srcLen, capacity, &referenceText);

  // A heap block of exactly room bytes, even of none, so that ASan sees
  // the first byte written past it.
  uint8_t* const zerosDst = new uint8_t[room];
  uint8_t* const onesDst = new uint8_t[room];
  for (const DocDecoderBuild& build : docDecoderBuilds()) {
    memset(zerosDst, 0x00, room);
    memset(onesDst, 0xFF, room);
    const int32_t a = build.decode(src, srcLen, zerosDst, capacity);
    const int32_t b = build.decode(src, srcLen, onesDst, capacity);
    if (a < -1 || a > static_cast<int32_t>(room)) {
      fail("result out of range", a, capacity);
    }
    if (a != b) {
      fail("result depends on the destination's old bytes", a, capacity);
    }
    if (a > 0 && memcmp(zerosDst, onesDst, static_cast<size_t>(a)) != 0) {
      fail("text depends on the destination's old bytes", a, capacity);
    }
    if (want != a) fail("result differs from the reference", a, capacity);
    if (a > 0 &&
        memcmp(zerosDst, referenceText.data(), static_cast<size_t>(a)) != 0) {
      fail("text differs from the reference", a, capacity);
    }
    for (size_t i = static_cast<size_t>(a) + kDocOverwriteBehindText;
         a >= 0 && i < room; ++i) {
      if (zerosDst[i] != 0x00 || onesDst[i] != 0xFF) {
        fail("a byte far behind the text was overwritten", a, capacity);
      }
    }
  }
  delete[] zerosDst;
  delete[] onesDst;
  return 0;
}
