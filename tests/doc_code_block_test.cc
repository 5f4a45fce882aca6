// The code starts of 64 compressed bytes and where the codes they mark end,
// as the block loop finds them from the bytes' classes: from the block's
// first byte, and again from the end of each run.
#include "palmdoc/doc_code_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "tests/doc_records.h"

namespace {

struct CodeStarts {
  uint64_t starts;
  uint32_t end;  // where the block's last code ends
};

// A block of 64 literals with the given bytes put in at its start.
Bytes blockWith(const Bytes& lead) {
  Bytes block(kCodeBlockSize, 'a');
  std::copy(lead.begin(), lead.end(), block.begin());
  return block;
}

bool isRunCode(uint8_t b) { return b >= 0x01 && b <= 0x08; }

// The code starts as the block loop finds them: from the bytes that may
// open a back-reference, again from the end of each run it comes to.
CodeStarts findAsTheBlockLoop(const Bytes& block) {
  uint64_t referenceFirst = 0;
  uint64_t runCodes = 0;
  for (uint32_t i = 0; i < kCodeBlockSize; ++i) {
    referenceFirst |= uint64_t{(block[i] & 0xC0) == 0x80} << i;
    runCodes |= uint64_t{isRunCode(block[i])} << i;
  }
  CodeStarts found{0, 0};
  uint32_t from = 0;
  while (from < kCodeBlockSize) {
    const uint64_t starts = codeStartsFrom(referenceFirst, from, &found.end);
    const uint64_t runs = starts & runCodes;
    if (runs == 0) {
      found.starts |= starts;
      return found;
    }
    const uint32_t run = lowestBitIndex(runs);
    found.starts |= starts & ((uint64_t{2} << run) - 1);
    from = run + 1 + block[run];
  }
  found.end = from;
  return found;
}

// The code starts of a block found one code at a time.
CodeStarts walkCodes(const Bytes& block) {
  CodeStarts codes{0, 0};
  uint32_t i = 0;
  while (i < kCodeBlockSize) {
    codes.starts |= uint64_t{1} << i;
    const uint8_t x = block[i];
    i += isRunCode(x) ? 1 + x : (x & 0xC0) == 0x80 ? 2 : 1;
  }
  codes.end = i;
  return codes;
}

void expectSame(const Bytes& block) {
  const CodeStarts got = findAsTheBlockLoop(block);
  const CodeStarts want = walkCodes(block);
  EXPECT_EQ(got.starts, want.starts);
  EXPECT_EQ(got.end, want.end);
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
      {"run of bytes that could open back-references, then one",
       {0x03, 0x85, 0x85, 0x85, 0x85, 0x85, 'c'}},
      {"runs one after another", {0x01, 0x02, 0x02, 0x01, 0x08, 0x80}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectSame(blockWith(c.lead));
  }
}

// The last code a back-reference at byte 63, or one ending at byte 63; a
// run code at byte 63 or a run amid the block, whose bytes lie behind it.
TEST(DocCodeBlock, EndsWhereItsLastCodeEnds) {
  Bytes block = blockWith({});
  block[63] = 0x80;
  EXPECT_EQ(findAsTheBlockLoop(block).end, 65u);
  block[62] = 0x80;
  EXPECT_EQ(findAsTheBlockLoop(block).end, 64u);
  block[62] = 'a';
  block[63] = 0x08;
  EXPECT_EQ(findAsTheBlockLoop(block).end, 72u);
  block[60] = 0x05;
  EXPECT_EQ(findAsTheBlockLoop(block).end, 66u);
  expectSame(block);
}

// Random blocks thick with the bytes that matter: found as the block loop
// does and by a walk over the codes alike.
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
      }
    }
    SCOPED_TRACE("round " + std::to_string(round));
    expectSame(block);
    if (testing::Test::HasFailure()) break;
  }
}

TEST(DocCodeBlock, LowestBitIndexWithoutTheBuiltin) {
  for (uint32_t bit = 0; bit < 64; ++bit) {
    const uint64_t x = uint64_t{1} << bit;
    EXPECT_EQ(lowestBitIndexPortable(x), bit);
    EXPECT_EQ(lowestBitIndexPortable(x | ~(x - 1)), bit);  // higher bits too
    EXPECT_EQ(lowestBitIndex(x | ~(x - 1)), bit);
  }
}
