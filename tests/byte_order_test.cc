/*
 * Checks the big-endian byte readers, the conversion between Palm and Unix time in both
 * directions, and the ASCII comparison without case, against fixed values.
 */
#include "pdb/byte_order.h"

#include <gtest/gtest.h>

#include "bytes/ascii_case.h"
#include "pdb/palm_time.h"

TEST(ByteOrder, ReadsBigEndianUnsigned) {
  const uint8_t b[] = {0xFE, 0xDC, 0xBA, 0x98};
  EXPECT_EQ(getByte(b), 0xFEu);
  EXPECT_EQ(getBE16(b), 0xFEDCu);
  EXPECT_EQ(getBE24(b), 0xFEDCBAu);
  EXPECT_EQ(getBE32(b), 0xFEDCBA98u);
}

TEST(PalmTime, ConvertsModulo32Bits) {
  EXPECT_EQ(palmToUnixTime(0), -2082844800);
  EXPECT_EQ(palmToUnixTime(2082844800u), 0);
  // 4294967295 - 2082844800 = 2212122495 is above the int32_t maximum, so the expected value wraps
  // to -2082844801.
  EXPECT_EQ(palmToUnixTime(0xFFFFFFFFu), static_cast<int32_t>(2212122495u));
  for (uint32_t t : {0u, 1u, 2082844800u, 0x80000000u, 0xFFFFFFFFu}) {
    EXPECT_EQ(unixToPalmTime(palmToUnixTime(t)), t);
  }
}

TEST(AsciiCase, ComparesLettersWithoutCaseAndOtherBytesAsUnsigned) {
  EXPECT_EQ(compareIgnoringCase("-HEADER", "-header"), 0);
  // With an equal beginning, the shorter string sorts first.
  EXPECT_LT(compareIgnoringCase("2001", "20010101"), 0);
  EXPECT_GT(compareIgnoringCase("20010101", "2001"), 0);
  EXPECT_GT(compareIgnoringCase("\xE9", "z"), 0);  // 0xE9 above 'Z'
  EXPECT_LT(compareIgnoringCase("a", "["), 0);     // 'A' (0x41) before '['
}
