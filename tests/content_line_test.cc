// Content lines of iCalendar and vCard: escaping of text values, quoting
// of parameter values and folding at 75 octets between UTF-8 sequences.
#include "export/content_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "charset/palm_latin.h"

namespace {

std::string escaped(const std::string& text) {
  std::string out;
  appendEscapedText(text, &out);
  return out;
}

// The line that a writer step gives.
std::string lineOf(const std::function<void(ContentLine&)>& step) {
  std::FILE* file = std::tmpfile();
  {
    ContentLine writer(file);
    step(writer);
  }
  std::string out(static_cast<size_t>(std::ftell(file)), '\0');
  std::rewind(file);
  const size_t n = std::fread(&out[0], 1, out.size(), file);
  std::fclose(file);
  out.resize(n);
  return out;
}

std::string folded(const std::string& line) {
  return lineOf([&](ContentLine& w) { w.start(line.c_str()).end(); });
}

// The folded line with its folds taken out again: what a reader unfolds.
std::string unfolded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 3, "\r\n ") == 0) {
      i += 2;
      continue;
    }
    out.push_back(text[i]);
  }
  return out;
}

TEST(ContentLine, EscapesTextValues) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},
      {"a,b;c\\d", "a\\,b\\;c\\\\d"},
      {"two\nlines", "two\\nlines"},
      {"dos\r\nline", "dos\\nline"},  // CR LF is one line end
      {"tab\tstays", "tab\tstays"},
      {std::string("nul\0bell\a\x7f", 10), "nulbell"},  // controls left out
      {"caf\xc3\xa9 \xe2\x80\xa6", "caf\xc3\xa9 \xe2\x80\xa6"},
      {"\\n", "\\\\n"},  // a backslash and an n stay two characters
  };
  for (const auto& c : cases) EXPECT_EQ(escaped(c.in), c.out) << c.in;
}

// Texts are escaped eight bytes at a time: a byte to escape or leave out at
// every place of texts of several lengths, through the decoded text and
// through the table that converts Palm Latin bytes and escapes them.
TEST(ContentLine, EscapesAtEveryPlaceOfARun) {
  const struct {
    char byte;
    std::string escaped;
  } specials[] = {{',', "\\,"},       {';', "\\;"},      {'\\', "\\\\"},
                  {'\n', "\\n"},      {'\r', ""},        {'\x01', ""},
                  {'\x7f', ""},       {'\t', "\t"},      {'\x18', "\u2026"},
                  {'\xe9', "\u00e9"}, {'\x80', "\u20ac"}};
  const PalmLatinDecoder decoder;
  const std::unique_ptr<ContentTextTable> table = ContentTextTable::of(decoder);
  ASSERT_NE(table, nullptr);
  for (const size_t length : {1, 7, 8, 9, 16, 19}) {
    for (const auto& s : specials) {
      for (size_t place = 0; place < length; ++place) {
        std::string text(length, 'x');
        text[place] = s.byte;
        const std::string expected =
            "X:" + std::string(place, 'x') + s.escaped +
            std::string(length - place - 1, 'x') + "\r\n";
        std::string utf8;
        decoder.appendUtf8(reinterpret_cast<const uint8_t*>(text.data()),
                           text.size(), &utf8);
        EXPECT_EQ(lineOf([&](ContentLine& w) { w.textLine("X", utf8); }),
                  expected)
            << "byte " << int(s.byte) << " at " << place << " of " << length;
        EXPECT_EQ(lineOf([&](ContentLine& w) {
                    w.start("X")
                        .colon()
                        .text(*table,
                              reinterpret_cast<const uint8_t*>(text.data()),
                              text.size())
                        .end();
                  }),
                  expected)
            << "byte " << int(s.byte) << " at " << place << " of " << length;
      }
    }
  }
}

// Every byte through the table as through the decoder and the escaping.
TEST(ContentLine, TableTextIsTheDecodedTextEscaped) {
  const PalmLatinDecoder decoder;
  const std::unique_ptr<ContentTextTable> table = ContentTextTable::of(decoder);
  ASSERT_NE(table, nullptr);
  uint8_t bytes[256];
  for (int b = 0; b < 256; ++b) bytes[b] = static_cast<uint8_t>(b);
  std::string utf8;
  decoder.appendUtf8(bytes, sizeof bytes, &utf8);
  EXPECT_EQ(lineOf([&](ContentLine& w) {
              w.start("X").colon().text(*table, bytes, sizeof bytes).end();
            }),
            lineOf([&](ContentLine& w) { w.textLine("X", utf8); }));
}

TEST(ContentLine, QuotesParameterValuesThatNeedIt) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"Birthday", "Birthday"}, {"Mail: home", "\"Mail: home\""},
      {"a;b", "\"a;b\""},       {"a,b", "\"a,b\""},
      {"say \"hi\"", "say hi"},  // no parameter value may hold a quote
  };
  for (const auto& c : cases) {
    std::string out;
    appendParameterValue(c.in, &out);
    EXPECT_EQ(out, c.out) << c.in;
  }
}

TEST(ContentLine, ShortLinesEndInCrLf) {
  EXPECT_EQ(folded("BEGIN:VCALENDAR"), "BEGIN:VCALENDAR\r\n");
  EXPECT_EQ(folded(std::string(75, 'x')), std::string(75, 'x') + "\r\n");
}

TEST(ContentLine, FoldsAt75OctetsWithBlankContinuations) {
  const std::string line = std::string(75, 'a') + std::string(74, 'b') + "c";
  EXPECT_EQ(folded(line), std::string(75, 'a') + "\r\n " +
                              std::string(74, 'b') + "\r\n c\r\n");
}

TEST(ContentLine, NeverCutsInsideAUtf8Sequence) {
  // Sequences of two, three and four octets that would straddle each fold.
  for (const std::string seq :
       {"\xc3\xa9", "\xe2\x80\xa6", "\xf0\x9f\x98\x80"}) {
    for (size_t lead = 60; lead < 80; ++lead) {
      std::string line = std::string(lead, 'x');
      for (int i = 0; i < 40; ++i) line += seq;
      const std::string out = folded(line);
      EXPECT_EQ(unfolded(out), line + "\r\n");
      size_t start = 0;
      while (start < out.size()) {
        const size_t end = out.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        EXPECT_LE(end - start, 75u);
        // Each physical line holds whole sequences only: its next octet is
        // the CR, never a continuation octet left over.
        const std::string part = out.substr(start, end - start);
        const size_t from = part[0] == ' ' ? 1 : 0;
        EXPECT_NE(static_cast<unsigned char>(part[from]) & 0xC0, 0x80u);
        start = end + 2;
      }
    }
  }
}

}  // namespace
