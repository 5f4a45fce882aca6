// The PalmDoc decoder on any bytes. The first two input bytes give the
// capacity (big-endian, signed as the decoder takes it); the rest is the
// compressed source. The destination is a heap block of exactly that
// capacity, so AddressSanitizer catches a write past it, and the source is
// libFuzzer's exact-size copy, so a read past the source's end is caught too.
//
// Every build of the decoder's block loop that the processor runs is run
// twice, over destinations filled with 0x00 and with 0xFF: a decoder that
// reads a destination byte it has not written gives two different texts.
// Its result and text are compared with those of a plain byte-at-a-time
// decoder below.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "palmdoc/doc_blocks.h"
#include "palmdoc/doc_decompress.h"
#include "pdb/byte_order.h"

namespace {

constexpr size_t kCapacityBytes = 2;

[[noreturn]] void fail(const char* what, int32_t result, int16_t capacity) {
  fprintf(stderr, "decompressDoc: %s (result %d, capacity %d)\n", what,
          static_cast<int>(result), static_cast<int>(capacity));
  abort();
}

// The decoding as the format describes it, one byte and one check at a
// time: -1 when a byte does not fit, and for the malformed codes (a run or
// back-reference cut off by the source's end, a distance of 0 or one that
// reaches in front of the text).
class ReferenceDecoder {
 public:
  ReferenceDecoder(const uint8_t* src, uint32_t srcLen, size_t capacity)
      : src_(src), srcLen_(srcLen), capacity_(capacity) {}

  int32_t decode() {
    while (in_ < srcLen_) {
      const uint8_t x = src_[in_++];
      bool ok = true;
      if (x >= 0x01 && x <= 0x08) {
        for (uint8_t k = 0; ok && k < x; ++k)
          ok = in_ < srcLen_ && put(src_[in_++]);
      } else if (x < 0x80) {
        ok = put(x);
      } else if (x >= 0xC0) {
        ok = put(0x20) && put(x & 0x7F);
      } else {
        ok = copyBack(x);
      }
      if (!ok) return -1;
    }
    return static_cast<int32_t>(text_.size());
  }

  const std::vector<uint8_t>& text() const { return text_; }

 private:
  bool put(uint8_t b) {
    if (text_.size() >= capacity_) return false;
    text_.push_back(b);
    return true;
  }

  bool copyBack(uint8_t x) {
    if (in_ >= srcLen_) return false;
    const uint32_t c = (uint32_t{x} << 8 | src_[in_++]) & 0x3FFF;
    const size_t distance = c >> 3;
    const uint32_t length = (c & 7) + 3;
    if (distance == 0 || distance > text_.size()) return false;
    for (uint32_t k = 0; k < length; ++k) {
      if (!put(text_[text_.size() - distance])) return false;
    }
    return true;
  }

  const uint8_t* src_;
  uint32_t srcLen_;
  size_t capacity_;
  uint32_t in_ = 0;
  std::vector<uint8_t> text_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kCapacityBytes) return 0;
  const int16_t capacity = static_cast<int16_t>(getBE16(data));
  const uint8_t* src = data + kCapacityBytes;
  const uint32_t srcLen = static_cast<uint32_t>(size - kCapacityBytes);
  const size_t room = capacity > 0 ? static_cast<size_t>(capacity) : 0;

  ReferenceDecoder reference(src, srcLen, room);
  const int32_t want = reference.decode();

  // A heap block of exactly room bytes, even of none, so that ASan sees
  // the first byte written past it.
  uint8_t* const zerosDst = new uint8_t[room];
  uint8_t* const onesDst = new uint8_t[room];
  DocBlockLoop builds[kMostDocBlockLoops];
  const size_t buildCount = docBlockLoopsHere(builds);
  for (size_t build = 0; build < buildCount; ++build) {
    memset(zerosDst, 0x00, room);
    memset(onesDst, 0xFF, room);
    const int32_t a =
        decompressDocWith(builds[build], src, srcLen, zerosDst, capacity);
    const int32_t b =
        decompressDocWith(builds[build], src, srcLen, onesDst, capacity);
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
    if (a > 0 && memcmp(zerosDst, reference.text().data(),
                        static_cast<size_t>(a)) != 0) {
      fail("text differs from the reference", a, capacity);
    }
  }
  delete[] zerosDst;
  delete[] onesDst;
  return 0;
}
