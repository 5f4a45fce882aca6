// The lines written by code made for each format against the C library's
// printf, on the conversions the program's lines use and at the edges where
// the written code takes another path: a number that just fills its width
// or just passes it, negative numbers, hex beyond its width. Where the
// lines part from printf on purpose (the blank flag of an unsigned
// conversion) the expected text is spelt out.
#include "output/format_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "output/standard_output.h"

namespace {

constexpr size_t kRoom = 128;

template <const LineFormat& kFormat, typename... Values>
std::string appended(const Values&... values) {
  uint8_t text[kRoom];
  const uint8_t* end = putFormat<kFormat>(text, values...);
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(end - text));
}

template <typename Value>
std::string printed(const char* format, Value value) {
  char text[kRoom];
  snprintf(text, sizeof text, format, value);
  return text;
}

constexpr LineFormat kBlank5 = lineFormat("[% 5d]");
constexpr LineFormat kBlank2 = lineFormat("[% 2d]");
constexpr LineFormat kZeros2 = lineFormat("[%02d]");
constexpr LineFormat kZeros4 = lineFormat("[%04d]");
constexpr LineFormat kBlankZeros5 = lineFormat("[% 05d]");
constexpr LineFormat kWidth4 = lineFormat("[%4d]");
constexpr LineFormat kPlain = lineFormat("[%d]");
constexpr LineFormat kPlainUnsigned = lineFormat("[%lu]");
constexpr LineFormat kHex2 = lineFormat("[0x%02x]");
constexpr LineFormat kHex4 = lineFormat("[0x%04x]");
constexpr LineFormat kHex8 = lineFormat("[0x%08lx]");
constexpr LineFormat kHexPlain = lineFormat("[%x]");

template <const LineFormat& kFormat>
void expectSignedLikePrintf(const char* format) {
  const int values[] = {0,
                        1,
                        9,
                        10,
                        99,
                        100,
                        999,
                        1000,
                        9999,
                        10000,
                        99999,
                        100000,
                        -1,
                        -7,
                        -9999,
                        -12345,
                        123456789,
                        2147483647,
                        -2147483647 - 1};
  for (int v : values) {
    EXPECT_EQ(appended<kFormat>(v), printed(format, v)) << format << " " << v;
  }
}

template <const LineFormat& kFormat>
void expectUnsignedLikePrintf(const char* format) {
  const uint32_t values[] = {0,          9,         10,        0xFF,
                             0x100,      0xFFFF,    0x10000,   9999999,
                             10000000,   99999999,  100000000, 999999999,
                             1000000000, 0xFFFFFFFF};
  for (uint32_t v : values) {
    const unsigned u = v;
    EXPECT_EQ(appended<kFormat>(u), printed(format, u)) << format << " " << v;
    const unsigned long wide = v;
    EXPECT_EQ(appended<kFormat>(wide), printed(format, u))
        << format << " " << v;
  }
}

TEST(FormatWriter, NumbersLikePrintf) {
  expectSignedLikePrintf<kBlank5>("[% 5d]");
  expectSignedLikePrintf<kBlank2>("[% 2d]");
  expectSignedLikePrintf<kZeros2>("[%02d]");
  expectSignedLikePrintf<kZeros4>("[%04d]");
  expectSignedLikePrintf<kBlankZeros5>("[% 05d]");
  expectSignedLikePrintf<kWidth4>("[%4d]");
  expectSignedLikePrintf<kPlain>("[%d]");
  expectUnsignedLikePrintf<kPlainUnsigned>("[%u]");
  expectUnsignedLikePrintf<kHex2>("[0x%02x]");
  expectUnsignedLikePrintf<kHex4>("[0x%04x]");
  expectUnsignedLikePrintf<kHex8>("[0x%08x]");
  expectUnsignedLikePrintf<kHexPlain>("[%x]");
}

// "% 8lu" puts a blank in front as "% 8d" does, so a number of eight digits
// takes nine columns; printf would drop the blank.
constexpr LineFormat kBlankOffset = lineFormat("[% 8lu]");

TEST(FormatWriter, BlankFlagOfUnsignedNumbers) {
  EXPECT_EQ(appended<kBlankOffset>(0u), "[       0]");
  EXPECT_EQ(appended<kBlankOffset>(386u), "[     386]");
  EXPECT_EQ(appended<kBlankOffset>(12345678u), "[ 12345678]");
  EXPECT_EQ(appended<kBlankOffset>(4294967295u), "[ 4294967295]");
  EXPECT_EQ(appended<kBlankOffset>(4294967295ul), "[ 4294967295]");
}

constexpr LineFormat kRecordLine = lineFormat(
    "  RecNo: % 5d  offset: % 8lu  size: % 6lu  attr: 0x%02x  uid: 0x%08lx\n");
constexpr LineFormat kTexts =
    lineFormat("%s, a literal of more than sixteen bytes: '%s'%s");
constexpr LineFormat kNoConversion = lineFormat("1970/01/01");
constexpr LineFormat kDateKey = lineFormat("%04d%02d%02d");

TEST(FormatWriter, WholeLinesTextsAndLiterals) {
  const uint8_t attr = 0x40;
  EXPECT_EQ(appended<kRecordLine>(12, 386u, 4096u, attr, 0xABCDEFu),
            "  RecNo:    12  offset:      386  size:   4096  attr: 0x40  "
            "uid: 0x00abcdef\n");
  const uint8_t bytes[] = {'a', 0, 'b'};
  EXPECT_EQ(
      appended<kTexts>(textValue("x"), TextValue{bytes, 3}, textValue("")),
      std::string("x, a literal of more than sixteen bytes: 'a\0b'", 46));
  EXPECT_EQ(appended<kNoConversion>(), "1970/01/01");

  char key[formatRoomBesideTexts(kDateKey) + 1];
  EXPECT_EQ(formatText<kDateKey>(key, 2031, 15, 31), 8u);
  EXPECT_STREQ(key, "20311531");
}

// The room a line is promised holds its widest numbers.
constexpr LineFormat kWidest = lineFormat("[% 5d|% 8lu|%20d]");

TEST(FormatWriter, RoomHoldsTheWidestNumbers) {
  static_assert(formatRoomBesideTexts(kRecordLine) <= kRoom, "");
  EXPECT_EQ(appended<kWidest>(-2147483647 - 1, 4294967295ul, 7).size(),
            formatRoomBesideTexts(kWidest));
  EXPECT_LE(appended<kRecordLine>(-2147483647 - 1, 4294967295ul, 4294967295ul,
                                  4294967295u, 4294967295ul)
                .size(),
            formatRoomBesideTexts(kRecordLine));
}

constexpr LineFormat kLongText = lineFormat("<%s|% 5d>\n");

// A line longer than the whole output buffer goes out piece by piece, every
// byte of it.
TEST(FormatWriter, LineLongerThanTheBuffer) {
  std::string text(kOutputBufferSize + 1000, 'x');
  text[0] = 'a';
  text.back() = 'z';
  FILE* in = tmpfile();
  ASSERT_NE(in, nullptr);
  fflush(stdout);
  const int saved = dup(1);
  ASSERT_EQ(dup2(fileno(in), 1), 1);
  startOutput();
  printFormat<kLongText>(
      TextValue{reinterpret_cast<const uint8_t*>(text.data()), text.size()},
      -42);
  printFormat<kLongText>(textValue("short"), 7);
  flushOutput();
  dup2(saved, 1);
  close(saved);
  std::string written;
  rewind(in);
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, in)) > 0)
    written.append(buffer, n);
  fclose(in);
  EXPECT_EQ(written, "<" + text + "|  -42>\n<short|    7>\n");
}

}  // namespace
