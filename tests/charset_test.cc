// The character sets: Palm Latin by our table, the others through the
// platform's converter; whatever the bytes, valid UTF-8 comes out.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "charset/palm_latin.h"
#include "charset/text_decoder.h"
#include "export/base64.h"

namespace {

// An unknown set fails the calling test through EXPECT_NE and gives an empty text, so the test
// runs on without using a null decoder.
std::string decoded(const char* charset, const std::string& bytes) {
  std::string error;
  const std::unique_ptr<TextDecoder> d = makeTextDecoder(charset, &error);
  EXPECT_NE(d, nullptr) << error;
  std::string out;
  if (d != nullptr) {
    d->appendUtf8(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                  &out);
  }
  return out;
}

// Asks the table directly, without a decoder, since the next test takes its expected text from the
// same table and could not notice a wrong entry.
TEST(PalmLatin, PalmsOwnCodePointsAndWindows1252) {
  struct Case {
    uint8_t byte;
    uint32_t codePoint;
  };
  const Case cases[] = {
      {0x00, 0x0000}, {0x0A, 0x000A}, {0x13, 0x0013}, {0x14, 0xFFFD},
      {0x15, 0xFFFD}, {0x16, 0xFFFD}, {0x17, 0xFFFD}, {0x18, 0x2026},
      {0x19, 0x2007}, {0x1A, 0x001A}, {0x41, 0x0041}, {0x7F, 0x007F},
      {0x80, 0x20AC}, {0x81, 0xFFFD}, {0x85, 0x2026}, {0x8A, 0x0160},
      {0x8C, 0x0152}, {0x8D, 0x2662}, {0x8E, 0x2663}, {0x8F, 0x2661},
      {0x90, 0x2660}, {0x91, 0x2018}, {0x95, 0x2022}, {0x99, 0x2122},
      {0x9D, 0xFFFD}, {0x9E, 0x017E}, {0x9F, 0x0178}, {0xA0, 0x00A0},
      {0xAE, 0x00AE}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(palmLatinCodePoint(c.byte), c.codePoint)
        << "byte 0x" << std::hex << int(c.byte);
  }
}

TEST(PalmLatin, EveryByteDecodesAsItsCodePoint) {
  std::string all;
  // Byte 0 is among them, so the text must travel with its size; a NUL-terminated string would end
  // at once.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string out = decoded("palm-latin", all);
  // 0x00-0x7F one byte each but 0x14-0x19 (three each), 0x80-0xFF two or
  // three.
  std::string expected;
  for (int b = 0; b < 256; ++b) {
    const uint32_t c = palmLatinCodePoint(static_cast<uint8_t>(b));
    if (c < 0x80) {
      expected.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      expected.push_back(static_cast<char>(0xC0 | (c >> 6)));
      expected.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      // Three bytes reach up to U+FFFF. Byte 0x80, U+20AC, gives 0xE0 | 2, 0x80 | 0x02 and 0x80 |
      // 0x2C, which is E2 82 AC.
      expected.push_back(static_cast<char>(0xE0 | (c >> 12)));
      expected.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      expected.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  EXPECT_EQ(out, expected);
  EXPECT_EQ(decoded("PALM-LATIN", "caf\xE9"), "caf\u00e9");
}

TEST(PlatformCharsets, ShiftJisAndBrokenSequences) {
  EXPECT_EQ(decoded("shift-jis", "\x93\x63\x92\x86"), "\u7530\u4e2d");
  // 0x5C is a backslash in code page 932; 0x80 starts nothing; a lead byte
  // at the end has no trail byte.
  EXPECT_EQ(decoded("shift-jis",
                    "a\\b\x80"
                    "c\x93"),
            "a\\b\ufffdc\ufffd");
  EXPECT_EQ(decoded("SJIS", "\xB1"), "\uff71");  // half-width katakana
  EXPECT_EQ(decoded("BIG5", "\xA4\xA4"), "\u4e2d");
  std::string error;
  EXPECT_EQ(makeTextDecoder("no-such-charset", &error), nullptr);
  // The message is compared whole, so a change to the names it lists must be made here too.
  EXPECT_EQ(error,
            "unknown character set 'no-such-charset' (palm-latin, shift-jis, "
            "auto, or any name that iconv -l lists)");
}

// One byte left over gives two padding signs, two give one, none gives none. The last case reaches
// the end of the alphabet: FF FE splits into 63, 63 and 56, which are '/', '/' and '4'.
TEST(Base64, PaddingOfEachRest) {
  const struct {
    const char* bytes;
    const char* text;
  } cases[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
               {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe", "//4="}};
  for (const auto& c : cases) {
    std::string out;
    // The length is counted up to the first NUL, so a case with a zero byte inside would be cut
    // short.
    appendBase64(reinterpret_cast<const uint8_t*>(c.bytes),
                 std::char_traits<char>::length(c.bytes), &out);
    EXPECT_EQ(out, c.text);
  }
}

}  // namespace
