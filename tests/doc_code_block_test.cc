// The code starts of 64 compressed bytes and where the codes they mark end,
// as the block loop finds them from the bytes' classes; and what the block
// loop works out for each byte.
#include "palmdoc/doc_code_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "palmdoc/doc_block_loop.h"
#include "tests/doc_records.h"

namespace {

// A block of 64 literals with the given bytes put in at its start.
Bytes blockWith(const Bytes& lead) {
  Bytes block(kCodeBlockSize, 'a');
  std::copy(lead.begin(), lead.end(), block.begin());
  return block;
}

// The code starts of a block as the block loop finds them: from the classes
// of its bytes, as the plain work-out of the block gives them.
DocCodeBlock scanCodeBlock(const uint8_t* block) {
  uint8_t withNext[kCodeBlockSize + 1] = {};
  memcpy(withNext, block, kCodeBlockSize);
  DocCodeFields fields;
  fillDocCodeFieldsPlain(withNext, 0, &fields);
  return codeBlockOf(fields.referenceFirst, fields.runCodes);
}

// The code starts of a block found one code at a time.
DocCodeBlock walkCodes(const Bytes& block) {
  DocCodeBlock codes{0, 0, false};
  uint32_t i = 0;
  while (i < kCodeBlockSize) {
    const uint8_t x = block[i];
    if (x >= 0x01 && x <= 0x08) {
      codes.stopsAtRun = true;
      break;
    }
    codes.starts |= uint64_t{1} << i;
    i += (x & 0xC0) == 0x80 ? 2 : 1;
  }
  codes.end = i;
  return codes;
}

void expectSame(const DocCodeBlock& got, const DocCodeBlock& want) {
  EXPECT_EQ(got.starts, want.starts);
  EXPECT_EQ(got.end, want.end);
  EXPECT_EQ(got.stopsAtRun, want.stopsAtRun);
}

}  // namespace

TEST(DocCodeBlock, MarksTheCodeStarts) {
  struct {
    const char* name;
    Bytes lead;
  } cases[] = {
      {"literals only", {}},
      {"back-reference at the start", {0x80, 0x41}},
      {"second bytes that could open back-references",
       {0x80, 0x80, 0xBF, 0xBF, 0x81, 0x90}},
      {"stretch of candidates from an odd byte", {'a', 0x85, 0x85, 0x85}},
      {"stretch of odd length before a literal", {0x85, 0x85, 0x85, 'b'}},
      {"space pairs around back-references", {0xC0, 0x80, 0xC1, 0xFF, 0xBF}},
      {"run at the start", {0x03, 'a', 'b', 'c'}},
      {"run after a back-reference", {0x80, 0x41, 'x', 0x08}},
      {"run code as a second byte is none", {0x81, 0x05, 'x', 0x02, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes block = blockWith(c.lead);
    expectSame(scanCodeBlock(block.data()), walkCodes(block));
  }
}

// The last code a back-reference at byte 63, or one ending at byte 63; a
// run code at byte 63, whose bytes lie behind the block.
TEST(DocCodeBlock, EndsWhereItsLastCodeEnds) {
  Bytes block = blockWith({});
  block[63] = 0x80;
  DocCodeBlock codes = scanCodeBlock(block.data());
  EXPECT_EQ(codes.end, 65u);
  EXPECT_FALSE(codes.stopsAtRun);
  EXPECT_EQ(codes.starts, ~uint64_t{0});

  block[62] = 0x80;
  codes = scanCodeBlock(block.data());
  EXPECT_EQ(codes.end, 64u);
  EXPECT_EQ(codes.starts, ~(uint64_t{1} << 63));

  block[62] = 'a';
  block[63] = 0x08;
  codes = scanCodeBlock(block.data());
  EXPECT_EQ(codes.end, 63u);
  EXPECT_TRUE(codes.stopsAtRun);
  EXPECT_EQ(codes.starts, ~uint64_t{0} >> 1);
}

// Random blocks thick with the bytes that matter: the vector scan, the
// plain scan and a walk over the codes agree.
TEST(DocCodeBlock, AgreesWithAWalkOverTheCodes) {
  std::mt19937 random(7);
  const uint8_t kinds[] = {'e', 0x00, 0x80, 0x9A, 0xBF, 0xC0, 0xF3, 0xFF};
  for (int round = 0; round < 20000; ++round) {
    // From blocks without runs to blocks of little else.
    const uint32_t runOdds = 1 + random() % 64;
    Bytes block(kCodeBlockSize);
    for (uint8_t& b : block) {
      const uint32_t r = random();
      if (r % runOdds == 0) {
        b = static_cast<uint8_t>(0x01 + (r >> 8) % 8);
      } else if ((r >> 12) % 2 == 0) {
        b = kinds[(r >> 16) % 8];
      } else {
        b = static_cast<uint8_t>(r >> 24);
        if (b >= 0x01 && b <= 0x08) b = 'e';
      }
    }
    SCOPED_TRACE("round " + std::to_string(round));
    const DocCodeBlock want = walkCodes(block);
    expectSame(scanCodeBlock(block.data()), want);
    if (testing::Test::HasFailure()) break;
  }
}

// What each byte of a block would mean as a code start, worked out with
// vector instructions for 64 bytes at once: the same as byte by byte, for
// blocks of every kind of byte and text written before them from none to
// the most a block may follow.
TEST(DocCodeFields, AgreesWithThePlainFill) {
  std::mt19937 random(11);
  for (int round = 0; round < 20000; ++round) {
    Bytes block(kCodeBlockSize + 1);
    for (uint8_t& b : block) b = static_cast<uint8_t>(random());
    const uint32_t written =
        round % 4 == 0 ? random() % 80 : random() % (32767 - kBlockRoom + 1);
    DocCodeFields got;
    DocCodeFields want;
    fillDocCodeFields(block.data(), written, &got);
    fillDocCodeFieldsPlain(block.data(), written, &want);
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_EQ(0, memcmp(got.literal, want.literal, sizeof got.literal));
    ASSERT_EQ(0, memcmp(got.back, want.back, sizeof got.back));
    ASSERT_EQ(0, memcmp(got.length, want.length, sizeof got.length));
    ASSERT_EQ(got.referenceFirst, want.referenceFirst);
    ASSERT_EQ(got.runCodes, want.runCodes);
    ASSERT_EQ(got.slow, want.slow);
  }
}
