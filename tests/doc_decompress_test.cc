// decompressDoc on its own: the four kinds of code byte, the capacity limit,
// malformed input, and what it may read and write.
#include "palmdoc/doc_decompress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/doc_records.h"
#include "tests/doc_reference_decoder.h"

namespace {

constexpr size_t kSlack = 32;  // guard bytes behind the capacity

struct Decoded {
  int32_t result;
  Bytes text;  // the first result bytes, when result >= 0
};

// The plain rules' result for src with room for capacity bytes; text gets
// what they write.
int32_t referenceDecode(const Bytes& src, int32_t capacity, Bytes* text) {
  return referenceDecodeDoc(src.data(), src.size(), capacity, text);
}

// Decodes src at capacity with every build of the decoder this processor
// runs, from a source buffer of exactly src.size() bytes, into destinations
// filled with two different bytes: the result and text must be the plain
// rules', whatever the destination held before, nothing at or past the
// capacity is touched, and on success nothing from kDocOverwriteBehindText
// bytes behind the text on.
void expectThePlainRules(const Bytes& src, int16_t capacity) {
  const size_t room = capacity > 0 ? static_cast<size_t>(capacity) : 0;
  Bytes expected;
  const int32_t want = referenceDecode(src, capacity, &expected);
  const Bytes source = src;  // its own allocation, so overreads show
  for (const DocDecoderBuild& build : docDecoderBuilds()) {
    for (uint8_t fill : {uint8_t{0x00}, uint8_t{0xA5}}) {
      std::vector<uint8_t> dst(room + kSlack, fill);
      const int32_t n =
          build.decode(source.data(), static_cast<uint32_t>(source.size()),
                       dst.data(), capacity);
      ASSERT_EQ(n, want) << "capacity " << capacity << ", " << build.name;
      size_t untouchedFrom = room;
      if (n >= 0) {
        ASSERT_TRUE(
            std::equal(expected.begin(), expected.begin() + n, dst.begin()))
            << "capacity " << capacity << ", " << build.name;
        untouchedFrom = std::min(room, n + kDocOverwriteBehindText);
      }
      for (size_t i = untouchedFrom; i < dst.size(); ++i) {
        ASSERT_EQ(dst[i], fill) << "byte " << i << " of capacity " << capacity
                                << ", result " << n << ", " << build.name;
      }
    }
  }
}

// The result and text of every build, checked as above.
Decoded decode(const Bytes& src, int16_t capacity) {
  expectThePlainRules(src, capacity);
  const size_t room = capacity > 0 ? static_cast<size_t>(capacity) : 0;
  std::vector<uint8_t> dst(room + kSlack);
  const int32_t n = decompressDoc(src.data(), static_cast<uint32_t>(src.size()),
                                  dst.data(), capacity);
  Decoded d{n, {}};
  if (n >= 0) d.text.assign(dst.begin(), dst.begin() + n);
  return d;
}

Bytes repeat(uint8_t b, size_t n) { return Bytes(n, b); }

}  // namespace

TEST(DocDecompress, DecodingExamples) {
  struct {
    const char* name;
    Bytes src;
    int16_t capacity;
    int32_t result;
    Bytes text;
  } cases[] = {
      {"empty source", {}, 8191, 0, {}},
      {"empty source, no room", {}, 0, 0, {}},
      {"three literals and a reference",
       {0x61, 0x62, 0x63, 0x80, 0x1B},
       8191,
       9,
       bytesOf("abcabcabc")},
      {"distance 1 length 10", {0x61, 0x80, 0x0F}, 8191, 11, repeat('a', 11)},
      {"distance 2 length 5", bytesOf("ab") + backReference(2, 5), 8191, 7,
       bytesOf("abababa")},
      {"space pair", {0xC1}, 8191, 2, {0x20, 0x41}},
      {"highest space pair", {0xFF}, 8191, 2, {0x20, 0x7F}},
      {"run copies any bytes", {0x02, 0x80, 0xFF}, 8191, 2, {0x80, 0xFF}},
      {"run of eight",
       {0x08, 1, 2, 3, 0xC0, 0x80, 0, 0x0D, 0xFF},
       8191,
       8,
       {1, 2, 3, 0xC0, 0x80, 0, 0x0D, 0xFF}},
      {"space fits, its letter does not", {0x61, 0x62, 0xC1}, 3, -1, {}},
      {"space pair just fits",
       {0x61, 0x62, 0xC1},
       4,
       4,
       {0x61, 0x62, 0x20, 0x41}},
      {"farthest distance",
       repeat('x', 2046) + bytesOf("y") + backReference(2047, 3), 8191, 2050,
       repeat('x', 2046) + bytesOf("y") + repeat('x', 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded d = decode(c.src, c.capacity);
    EXPECT_EQ(d.result, c.result);
    EXPECT_EQ(d.text, c.text);
  }
}

TEST(DocDecompress, LiteralsComeOutUnchanged) {
  Bytes src = {0x00};
  for (int b = 0x09; b <= 0x7F; ++b) src.push_back(static_cast<uint8_t>(b));
  const Decoded d = decode(src, 8191);
  EXPECT_EQ(d.result, static_cast<int32_t>(src.size()));
  EXPECT_EQ(d.text, src);
}

// Each kind of code byte as the one that writes the last byte: with room for
// exactly the text it decodes in full, one byte less fails.
TEST(DocDecompress, ExactlyTheCapacityAndOneByteMore) {
  struct {
    const char* name;
    Bytes src;
  } cases[] = {
      {"literal", bytesOf("abcdefghijklmnopqrstuvwxyz")},
      {"run", bytesOf("abc") + Bytes{0x03, 0x80, 0x81, 0x82}},
      {"back-reference", bytesOf("abcdefghij") + backReference(10, 10)},
      {"overlapping back-reference", bytesOf("ab") + backReference(2, 9)},
      {"space pair", bytesOf("abc") + Bytes{0xE5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes full;
    const int32_t size = referenceDecode(c.src, 64, &full);
    ASSERT_GT(size, 0);
    const Decoded exact = decode(c.src, static_cast<int16_t>(size));
    EXPECT_EQ(exact.result, size);
    EXPECT_EQ(exact.text, full);
    EXPECT_EQ(decode(c.src, static_cast<int16_t>(size - 1)).result, -1);
  }
}

TEST(DocDecompress, MalformedCodesFail) {
  struct {
    const char* name;
    Bytes src;
  } cases[] = {
      {"run past the end", {0x61, 0x03, 0x62, 0x63}},
      {"run code as the last byte", {0x61, 0x01}},
      {"back-reference without its second byte", {0x61, 0x62, 0x80}},
      {"distance 0", bytesOf("abc") + backReference(0, 3)},
      {"distance 0 at the start", backReference(0, 10)},
      {"distance past the text written", bytesOf("ab") + backReference(3, 3)},
      {"back-reference before any text", backReference(1, 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decode(c.src, 8191).result, -1);
  }
  // A distance of exactly what has been written reaches the first byte.
  const Decoded d = decode(bytesOf("abc") + backReference(3, 4), 8191);
  EXPECT_EQ(d.result, 7);
  EXPECT_EQ(d.text, bytesOf("abcabca"));
}

TEST(DocDecompress, NegativeCapacityHoldsNothing) {
  EXPECT_EQ(decode(bytesOf("a"), -5).result, -1);
  EXPECT_EQ(decode({}, -5).result, 0);
}

// Every distance and length, with every amount of room around the end of
// the text: the same bytes and results as a byte-at-a-time copy.
TEST(DocDecompress, BackReferencesRepeatTheirPatternAtEveryDistance) {
  const Bytes lead = bytesOf("0123456789abcdefghijklmnopqrstu");
  for (uint32_t distance = 1; distance <= lead.size(); ++distance) {
    for (uint32_t length = 3; length <= 10; ++length) {
      const Bytes src = lead + backReference(distance, length) + bytesOf("!");
      const int32_t size = static_cast<int32_t>(lead.size() + length + 1);
      for (int32_t capacity = size - 2; capacity <= size + 20; ++capacity) {
        SCOPED_TRACE("distance " + std::to_string(distance) + " length " +
                     std::to_string(length) + " capacity " +
                     std::to_string(capacity));
        expectThePlainRules(src, static_cast<int16_t>(capacity));
        if (testing::Test::HasFatalFailure()) return;
      }
    }
  }
}

// Random code streams, well-formed or not, at random capacities: the result
// and text of the plain rules, whatever the destination held before.
TEST(DocDecompress, AgreesWithThePlainRulesOnRandomStreams) {
  std::mt19937 random(20240601);
  for (int round = 0; round < 4000; ++round) {
    Bytes src(random() % 120);
    for (uint8_t& b : src) {
      // Mostly literals and back-references with short distances, so that
      // many streams stay well-formed for a while.
      const uint32_t r = random();
      b = static_cast<uint8_t>(r % 4 == 0 ? 0x80 | (r >> 8) % 0x04 : r >> 16);
    }
    SCOPED_TRACE("round " + std::to_string(round));
    expectThePlainRules(src, static_cast<int16_t>(random() % 300));
    if (testing::Test::HasFatalFailure()) return;
  }
}

// A stream cut at any length either fails or gives the start of the text.
TEST(DocDecompress, CutStreamsEndCleanly) {
  const Bytes text = sampleProse(4096, 3);
  const Bytes src = compressDoc(text);
  for (size_t cut = 0; cut <= src.size(); ++cut) {
    const Decoded d = decode(Bytes(src.begin(), src.begin() + cut), 8191);
    if (d.result < 0) continue;
    ASSERT_LE(d.text.size(), text.size());
    ASSERT_TRUE(std::equal(d.text.begin(), d.text.end(), text.begin()))
        << "cut at " << cut;
  }
}

TEST(DocDecompress, CompressorRoundTrips) {
  Bytes allBytes;
  for (int i = 0; i < 3; ++i) {
    for (int b = 0; b < 256; ++b) allBytes.push_back(static_cast<uint8_t>(b));
  }
  const Bytes texts[] = {sampleProse(4096, 9), allBytes, repeat(' ', 100),
                         bytesOf(" @ A  ~ \x7F end")};
  for (const Bytes& text : texts) {
    const Bytes src = compressDoc(text);
    const Decoded d = decode(src, 8191);
    EXPECT_EQ(d.text, text);
  }
  // Prose shrinks to about half, as real books do.
  const Bytes prose = sampleProse(4096, 9);
  EXPECT_LT(compressDoc(prose).size(), prose.size() * 7 / 10);
}

// The decoder expands the codes of 64 source bytes at a time while the room
// holds more than a block can write, the last bytes of the source as a
// padded block. Codes at the edges of those blocks, and the ones a block
// leaves to the byte-exact step, at every capacity from too small to ample,
// where the switch between the two falls anywhere.
TEST(DocDecompress, CodesAtTheEdgesOfABlock) {
  const Bytes lead = bytesOf("0123456789abcdef");  // the first block's start
  const Bytes tail = repeat('t', 80);              // a second block
  auto letters = [](size_t n) {
    Bytes b;
    for (size_t i = 0; i < n; ++i)
      b.push_back(static_cast<uint8_t>('A' + i % 26));
    return b;
  };
  // Back-references whose second bytes could open back-references too.
  Bytes stretch;
  for (uint32_t d = 16; d < 32; ++d)
    stretch = stretch + backReference(d, 3 + d % 8);
  Bytes longest;
  for (int k = 0; k < 56; ++k) longest = longest + backReference(32, 10);
  // Runs write one byte less than they take: sixteen of one byte each
  // leave the text 16 bytes long after 32 source bytes.
  Bytes shortRuns;
  for (int k = 0; k < 16; ++k) shortRuns = shortRuns + Bytes{0x01, 0xE9};
  struct {
    const char* name;
    Bytes src;
  } cases[] = {
      {"back-reference across the block's end",
       lead + letters(63) + backReference(20, 5) + tail},
      {"source ends with the second byte of a block's last code",
       lead + letters(63) + backReference(20, 10)},
      {"last block of one byte", lead + letters(48) + Bytes{'z'}},
      {"last block ends with a whole back-reference",
       lead + letters(70) + backReference(20, 7)},
      {"last block ends with a close back-reference",
       lead + letters(70) + backReference(3, 10)},
      {"source ends one byte into a back-reference after a block",
       lead + letters(64) + Bytes{0x80}},
      {"source ends one byte into a back-reference of a block's size",
       lead + letters(63) + Bytes{0x80}},
      {"distances 16 and under in a block",
       lead + letters(40) + backReference(16, 10) + backReference(15, 10) +
           backReference(8, 7) + backReference(9, 10) + backReference(1, 10) +
           backReference(2, 9) + tail},
      {"a block of the longest back-references",
       lead + letters(16) + longest + Bytes{'z'}},
      {"distance of all the text in a block",
       lead + letters(30) + backReference(46, 10) + tail},
      {"distance one past the text in a block",
       lead + letters(30) + backReference(47, 3) + tail},
      {"distance 0 in a block",
       lead + letters(30) + backReference(0, 3) + tail},
      {"the farthest distance in a block",
       letters(2047) + backReference(2047, 10) + tail},
      {"run at a block's start",
       lead + Bytes{0x08, 0x80, 0xC0, 0xBF, 1, 2, 3, 4, 5} + tail},
      {"run amid a block with code-like bytes",
       lead + letters(20) + Bytes{0x03, 0x80, 0x80, 0x80} + letters(30) + tail},
      {"run at a block's last byte, its bytes behind the block",
       lead + letters(63) + Bytes{0x04, 0x81, 0xC2, 0x83, 0x84} + tail},
      {"runs, then a back-reference to the text's first byte",
       shortRuns + backReference(16, 10) + tail},
      {"runs, then a back-reference one byte in front of the text",
       shortRuns + backReference(17, 3) + tail},
      {"a literal and runs, then a back-reference in front of the text",
       Bytes{'a'} + shortRuns + backReference(18, 3) + tail},
      {"runs across a block's end", lead + shortRuns + letters(15) +
                                        Bytes{0x08} + letters(8) + shortRuns +
                                        backReference(40, 5) + tail},
      {"run cut off by the source's end",
       lead + letters(60) + Bytes{0x08, 'a', 'b', 'c'}},
      {"run code as the second byte of a back-reference",
       lead + letters(20) + backReference(32, 8) + Bytes{0x02, 'x', 'y'} +
           tail},
      {"stretches of back-reference bytes", lead + letters(20) + stretch +
                                                letters(3) + stretch +
                                                Bytes{'q'} + stretch + tail},
      {"space pairs among back-references",
       lead + letters(20) + Bytes{0xC1, 0xFF} + backReference(24, 3) +
           Bytes{0xC0, 0xE1} + backReference(17, 10) + Bytes{0xF0} + tail},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes full;
    const int32_t size = referenceDecode(c.src, 8191, &full);
    const int32_t from = size > 2 ? size - 2 : 0;
    for (int32_t capacity = from; capacity <= from + 400; ++capacity) {
      expectThePlainRules(c.src, static_cast<int16_t>(capacity));
      if (testing::Test::HasFatalFailure()) return;
    }
    expectThePlainRules(c.src, 8191);
  }
}

// Compressed prose, whole and damaged (bytes changed, put in, taken out,
// the end cut off), at capacities around its size and ample: the result
// and text of the plain rules.
TEST(DocDecompress, AgreesWithThePlainRulesOnDamagedProse) {
  std::mt19937 random(4711);
  for (int round = 0; round < 1500; ++round) {
    const Bytes text = sampleProse(100 + random() % 4000, round);
    Bytes src = compressDoc(text);
    const uint32_t damage = random() % 5;
    for (uint32_t k = 0; k < damage; ++k) {
      const size_t at = random() % src.size();
      const uint8_t b = static_cast<uint8_t>(random());
      switch (random() % 4) {
        case 0:
          src[at] = b;
          break;
        case 1:
          src.insert(src.begin() + at, b);
          break;
        case 2:
          src.erase(src.begin() + at);
          break;
        default:
          src.resize(at);
          break;
      }
      if (src.empty()) break;
    }
    SCOPED_TRACE("round " + std::to_string(round));
    const int32_t around = static_cast<int32_t>(text.size()) - 400 +
                           static_cast<int32_t>(random() % 800);
    expectThePlainRules(src, static_cast<int16_t>(std::max(around, 0)));
    expectThePlainRules(src, 8191);
    if (testing::Test::HasFatalFailure()) return;
  }
}

// Long streams of every kind of code, mostly well-formed: back-references
// at any distance up to the text written, now and then one past it or of
// distance 0, runs of any bytes, few or many, literals and space pairs.
TEST(DocDecompress, AgreesWithThePlainRulesOnLongCodeStreams) {
  std::mt19937 random(99);
  for (int round = 0; round < 1500; ++round) {
    Bytes src;
    uint32_t written = 0;
    const uint32_t codes = random() % 1500;
    // From a run among sixteen codes, as in prose with a few accents, to
    // twelve, as in text of two-byte characters.
    const uint32_t runsFrom = 15 - random() % 12;
    for (uint32_t k = 0; k < codes; ++k) {
      const uint32_t r = random();
      const uint32_t kind = r % 16;
      if (kind >= runsFrom) {
        const uint32_t n = 1 + (r >> 8) % 8;
        src.push_back(static_cast<uint8_t>(n));
        for (uint32_t i = 0; i < n; ++i)
          src.push_back(static_cast<uint8_t>(random()));
        written += n;
      } else if (kind < 6) {
        src.push_back(static_cast<uint8_t>(0x09 + (r >> 8) % 0x77));
        written += 1;
      } else if (kind < 8) {
        src.push_back(static_cast<uint8_t>(0xC0 | (r >> 8)));
        written += 2;
      } else {
        const uint32_t reach = std::min<uint32_t>(written, 2047);
        uint32_t distance = (r >> 8) % 4 == 0 ? 1 + (r >> 10) % 24
                                              : 1 + (r >> 10) % (reach + 1);
        if ((r >> 24) == 0) distance = (r >> 8) % 2 == 0 ? 0 : reach + 1;
        const uint32_t length = 3 + (r >> 4) % 8;
        src = src + backReference(std::min<uint32_t>(distance, 2047), length);
        written += length;
      }
    }
    SCOPED_TRACE("round " + std::to_string(round));
    const int32_t around = static_cast<int32_t>(written) - 400 +
                           static_cast<int32_t>(random() % 800);
    expectThePlainRules(src, static_cast<int16_t>(std::clamp(around, 0, 8191)));
    expectThePlainRules(src, 8191);
    if (testing::Test::HasFatalFailure()) return;
  }
}
