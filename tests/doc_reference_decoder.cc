/*
 * Decodes a Doc stream one code at a time, as the yardstick for the builds that docDecoderBuilds
 * lists. Bytes reach text only through put, which enforces the capacity, and the first code that
 * fails ends the decode with -1, leaving in text what was written so far.
 */
#include "tests/doc_reference_decoder.h"

#include "palmdoc/doc_decoders.h"

int32_t referenceDecodeDoc(const uint8_t* src, size_t srcLen, int32_t capacity,
                           std::vector<uint8_t>* text) {
  const size_t room = capacity > 0 ? static_cast<size_t>(capacity) : 0;
  text->clear();
  auto put = [&](uint8_t b) {
    if (text->size() >= room) return false;
    text->push_back(b);
    return true;
  };
  size_t in = 0;
  while (in < srcLen) {
    const uint8_t x = src[in++];
    bool ok = true;
    if (x >= 0x01 && x <= 0x08) {
      for (uint8_t k = 0; ok && k < x; ++k) ok = in < srcLen && put(src[in++]);
    } else if (x < 0x80) {
      ok = put(x);
    } else if (x >= 0xC0) {
      ok = put(0x20) && put(x & 0x7F);
    } else if (in == srcLen) {
      ok = false;
    } else {
      // The bytes 0x80 0x1B leave 0x001B: distance 3, length 6.
      const uint32_t c = (uint32_t{x} << 8 | src[in++]) & 0x3FFF;
      const size_t distance = c >> 3;
      const uint32_t length = (c & 7) + 3;
      ok = distance != 0 && distance <= text->size();
      for (uint32_t k = 0; ok && k < length; ++k) {
        // Indexing from the growing end lets a copy overlap itself: "ab" with distance 2 and
        // length 5 gives "abababa".
        ok = put((*text)[text->size() - distance]);
      }
    }
    if (!ok) return -1;
  }
  return static_cast<int32_t>(text->size());
}

std::vector<DocDecoderBuild> docDecoderBuilds() {
  std::vector<DocDecoderBuild> builds = {
      {"code at a time", decompressDocByCode}};
#if defined(QUORVEX_DOC_BLOCK_LOOP)
  builds.push_back({"SSE2 block loop", decompressDocByBlocks});
#endif
  return builds;
}
