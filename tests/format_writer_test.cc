// The lines written by code made for each format against printLine's bytes
// for the same values, on the conversions the program's lines use and at
// the edges where the written code takes another path: a number that just
// fills its width or just passes it, negative numbers, hex beyond its width.
#include "output/format_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

constexpr size_t kRoom = 128;

template <const LineFormat& kFormat, typename... Values>
std::string appended(const Values&... values) {
  uint8_t text[kRoom];
  const uint8_t* end = putFormat<kFormat>(text, values...);
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(end - text));
}

std::string printed(const LineFormat& format, FormatArgs args) {
  char text[kRoom];
  const size_t n = formatLine(text, sizeof text, format, args);
  return std::string(text, n);
}

constexpr LineFormat kBlank5 = lineFormat("[% 5d]");
constexpr LineFormat kZeros2 = lineFormat("[%02d]");
constexpr LineFormat kZeros4 = lineFormat("[%04d]");
constexpr LineFormat kBlankZeros5 = lineFormat("[% 05d]");
constexpr LineFormat kWidth4 = lineFormat("[%4d]");
constexpr LineFormat kPlain = lineFormat("[%d]");
constexpr LineFormat kBlankOffset = lineFormat("[% 8lu]");
constexpr LineFormat kPlainUnsigned = lineFormat("[%lu]");
constexpr LineFormat kHex2 = lineFormat("[0x%02x]");
constexpr LineFormat kHex4 = lineFormat("[0x%04x]");
constexpr LineFormat kHex8 = lineFormat("[0x%08lx]");
constexpr LineFormat kHexPlain = lineFormat("[%x]");

template <const LineFormat& kFormat>
void expectSignedLikePrintLine() {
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
                        -9999,
                        123456789,
                        2147483647,
                        -2147483647 - 1};
  for (int v : values) {
    EXPECT_EQ(appended<kFormat>(v), printed(kFormat, {v})) << v;
  }
}

template <const LineFormat& kFormat>
void expectUnsignedLikePrintLine() {
  const uint32_t values[] = {0,          9,         10,        0xFF,
                             0x100,      0xFFFF,    0x10000,   9999999,
                             10000000,   99999999,  100000000, 999999999,
                             1000000000, 0xFFFFFFFF};
  for (uint32_t v : values) {
    EXPECT_EQ(appended<kFormat>(v), printed(kFormat, {unsigned{v}})) << v;
    const unsigned long wide = v;
    EXPECT_EQ(appended<kFormat>(wide), printed(kFormat, {wide})) << v;
  }
}

TEST(FormatWriter, NumbersLikePrintLine) {
  expectSignedLikePrintLine<kBlank5>();
  expectSignedLikePrintLine<kZeros2>();
  expectSignedLikePrintLine<kZeros4>();
  expectSignedLikePrintLine<kBlankZeros5>();
  expectSignedLikePrintLine<kWidth4>();
  expectSignedLikePrintLine<kPlain>();
  expectUnsignedLikePrintLine<kBlankOffset>();
  expectUnsignedLikePrintLine<kPlainUnsigned>();
  expectUnsignedLikePrintLine<kHex2>();
  expectUnsignedLikePrintLine<kHex4>();
  expectUnsignedLikePrintLine<kHex8>();
  expectUnsignedLikePrintLine<kHexPlain>();
}

constexpr LineFormat kRecordLine = lineFormat(
    "  RecNo: % 5d  offset: % 8lu  size: % 6lu  attr: 0x%02x  uid: 0x%08lx\n");
constexpr LineFormat kTexts =
    lineFormat("%s, a literal of more than sixteen bytes: '%s'%s");
constexpr LineFormat kNoConversion = lineFormat("1970/01/01");

TEST(FormatWriter, WholeLinesTextsAndLiterals) {
  const uint8_t attr = 0x40;
  EXPECT_EQ(appended<kRecordLine>(12, 386u, 4096u, attr, 0xABCDEFu),
            "  RecNo:    12  offset:      386  size:   4096  attr: 0x40  "
            "uid: 0x00abcdef\n");
  const uint8_t bytes[] = {'a', 0, 'b'};
  EXPECT_EQ(
      appended<kTexts>(textValue("x"), TextValue{bytes, 3}, textValue("")),
      printed(kTexts, {"x", FormatArg(bytes, 3), ""}));
  EXPECT_EQ(appended<kNoConversion>(), "1970/01/01");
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

}  // namespace
