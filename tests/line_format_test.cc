// The line formats against the C library's printf, on the conversions the
// program's lines use, and where they part from it on purpose: the blank
// flag of an unsigned conversion.
#include "output/line_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string formatted(const LineFormat& format, FormatArgs args) {
  char text[64];
  const size_t n = formatLine(text, sizeof text, format, args);
  EXPECT_EQ(n, std::string(text).size());
  return text;
}

constexpr LineFormat kBlank5 = lineFormat("[% 5d]");
constexpr LineFormat kBlank2 = lineFormat("[% 2d]");
constexpr LineFormat kZeros2 = lineFormat("[%02d]");
constexpr LineFormat kZeros4 = lineFormat("[%04d]");
constexpr LineFormat kWidth4 = lineFormat("[%4d]");
constexpr LineFormat kPlain = lineFormat("[%d]");
constexpr LineFormat kHex2 = lineFormat("[0x%02x]");
constexpr LineFormat kHex8 = lineFormat("[0x%08lx]");

TEST(LineFormat, SignedAndHexLikePrintf) {
  struct {
    const LineFormat& format;
    const char* printfFormat;
  } const formats[] = {
      {kBlank5, "[% 5d]"}, {kBlank2, "[% 2d]"}, {kZeros2, "[%02d]"},
      {kZeros4, "[%04d]"}, {kWidth4, "[%4d]"},  {kPlain, "[%d]"},
  };
  const int values[] = {0,
                        7,
                        -7,
                        15,
                        99,
                        100,
                        12345,
                        123456,
                        -12345,
                        2147483647,
                        -2147483647 - 1};
  for (const auto& f : formats) {
    for (int v : values) {
      char expected[64];
      snprintf(expected, sizeof expected, f.printfFormat, v);
      EXPECT_EQ(formatted(f.format, {v}), expected)
          << f.printfFormat << " of " << v;
    }
  }
  const unsigned hexValues[] = {0, 0xa, 0xff, 0x100, 0x636f6465, 0xffffffff};
  for (unsigned v : hexValues) {
    char expected[64];
    snprintf(expected, sizeof expected, "[0x%02x]", v);
    EXPECT_EQ(formatted(kHex2, {v}), expected);
    snprintf(expected, sizeof expected, "[0x%08x]", v);
    EXPECT_EQ(formatted(kHex8, {v}), expected);
  }
}

// "% 8lu" puts a blank in front as "% 8d" does, so a number of eight digits
// takes nine columns; printf would drop the blank.
TEST(LineFormat, BlankFlagOfUnsignedNumbers) {
  constexpr LineFormat kOffset = lineFormat("[% 8lu]");
  constexpr LineFormat kPlainUnsigned = lineFormat("[%lu]");
  EXPECT_EQ(formatted(kOffset, {0u}), "[       0]");
  EXPECT_EQ(formatted(kOffset, {386u}), "[     386]");
  EXPECT_EQ(formatted(kOffset, {12345678u}), "[ 12345678]");
  EXPECT_EQ(formatted(kOffset, {4294967295u}), "[ 4294967295]");
  EXPECT_EQ(formatted(kPlainUnsigned, {4294967295u}), "[4294967295]");
}

TEST(LineFormat, TextsLiteralsAndCuts) {
  constexpr LineFormat kTwoTexts = lineFormat("'%s' (%s)\n");
  constexpr LineFormat kLongLiteral =
      lineFormat("a literal of more than sixteen bytes: %d, and after it");
  EXPECT_EQ(formatted(kTwoTexts, {"name", ""}), "'name' ()\n");
  const uint8_t bytes[] = {'a', 0, 'b'};
  EXPECT_EQ(formatted(kTwoTexts, {FormatArg(bytes, 1), "x"}), "'a' (x)\n");
  EXPECT_EQ(formatted(kLongLiteral, {42}),
            "a literal of more than sixteen bytes: 42, and after it");
  // Cut as snprintf cuts, always ended by a NUL.
  char small[6];
  EXPECT_EQ(formatLine(small, sizeof small, kLongLiteral, {42}), 5u);
  EXPECT_STREQ(small, "a lit");
}

}  // namespace
