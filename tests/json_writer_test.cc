// The streaming JSON writer: what it writes, and the nesting errors it
// refuses.
#include "export/json/json_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "charset/palm_latin.h"

namespace {

// What the writer sends to a stream, and whether finish() accepted it.
std::string written(const std::function<void(JsonWriter&)>& steps,
                    bool* finished) {
  std::FILE* f = std::tmpfile();
  {
    JsonWriter json(f);
    steps(json);
    std::string why;
    *finished = json.finish(&why);
  }
  std::rewind(f);
  std::string out;
  char chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.append(chunk, n);
  std::fclose(f);
  return out;
}

TEST(JsonWriter, RecordsOnePerLineAndEscapes) {
  bool finished = false;
  const std::string out = written(
      [](JsonWriter& j) {
        j.startObject();
        j.key("n");
        j.number(-5);
        j.key("records");
        j.startArray();
        j.startObject();
        j.key("t");
        j.string("a\"b\\c\n\t\r\x01\x1f\x7f\u00e9");
        j.key("e");
        j.startArray();
        j.endArray();
        j.endObject();
        j.startObject();
        j.key("b");
        j.boolean(false);
        j.key("z");
        j.null();
        j.endObject();
        j.endArray();
        j.key("s");
        j.beginString();
        j.appendString("par");
        j.appendString("ts\"");
        j.endString();
        j.endObject();
      },
      &finished);
  EXPECT_TRUE(finished);
  EXPECT_EQ(
      out,
      "{\n\"n\":-5,\n\"records\":[\n"
      "{\"t\":\"a\\\"b\\\\c\\n\\t\\r\\u0001\\u001f\x7f\u00e9\",\"e\":[]},\n"
      "{\"b\":false,\"z\":null}\n],\n"
      "\"s\":\"parts\\\"\"\n}\n");
}

// A Palm Latin text converted and escaped in one pass: ASCII, the escapes,
// a Palm code point below 0x20, the euro sign, a Latin-1 letter, a byte
// without a character, and every byte at once for a text longer than the
// writer's pieces.
TEST(JsonWriter, WritesTextsThroughACharacterTable) {
  const std::unique_ptr<JsonTextTable> palmLatin =
      JsonTextTable::of(PalmLatinDecoder());
  ASSERT_NE(palmLatin, nullptr);
  const JsonTextTable& table = *palmLatin;
  const uint8_t bytes[] = {'a', '"', '\\', '\n', 0x01, 0x18, 0x80, 0xE9, 0x81};
  std::string longText;
  for (int i = 0; i < 3000; ++i) {
    longText.push_back(static_cast<char>(i * 37 + i / 256));
  }
  bool finished = false;
  const std::string out = written(
      [&](JsonWriter& j) {
        j.startArray();
        j.string(table, bytes, sizeof bytes);
        j.string(table, reinterpret_cast<const uint8_t*>(longText.data()),
                 longText.size());
        j.endArray();
      },
      &finished);
  EXPECT_TRUE(finished);
  std::string expectedLong;
  PalmLatinDecoder().appendUtf8(
      reinterpret_cast<const uint8_t*>(longText.data()), longText.size(),
      &expectedLong);
  bool plainFinished = false;
  const std::string plain = written(
      [&](JsonWriter& j) {
        j.startArray();
        j.string("a\"\\\n\x01\u2026\u20ac\u00e9\ufffd");
        j.string(expectedLong);
        j.endArray();
      },
      &plainFinished);
  EXPECT_TRUE(plainFinished);
  EXPECT_EQ(out, plain);
  const std::string firstText =
      "[\n\"a\\\"\\\\\\n\\u0001\u2026\u20ac\u00e9\ufffd\",";
  EXPECT_EQ(out.substr(0, firstText.size()), firstText);
}

// A byte to escape at every place of texts of plain ASCII, which the writer
// takes eight bytes at a time, a tail of fewer as one word too: as a value
// and as a member written in one step.
TEST(JsonWriter, EscapesAtEveryPlaceOfARun) {
  const struct {
    char byte;
    const char* escaped;
  } specials[] = {{'"', "\\\""}, {'\\', "\\\\"}, {'\x1f', "\\u001f"},
                  {' ', " "},    {'~', "~"},     {'\x7f', "\x7f"}};
  const JsonTextTable& table = JsonTextTable::utf8();
  for (const size_t length : {1, 5, 7, 8, 9, 15, 16, 20}) {
    for (const auto& s : specials) {
      for (size_t place = 0; place < length; ++place) {
        std::string text(length, 'x');
        text[place] = s.byte;
        std::string value = "\"" + std::string(length, 'x') + "\"";
        value.replace(place + 1, 1, s.escaped);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text.data());
        bool finished = false;
        EXPECT_EQ(written([&](JsonWriter& j) { j.string(text); }, &finished),
                  value + "\n")
            << "byte " << int(s.byte) << " at " << place << " of " << length;
        EXPECT_TRUE(finished);
        EXPECT_EQ(written(
                      [&](JsonWriter& j) {
                        j.startObject();
                        j.stringMember("k", table, bytes, length);
                        j.endObject();
                      },
                      &finished),
                  "{\n\"k\":" + value + "\n}\n")
            << "byte " << int(s.byte) << " at " << place << " of " << length;
        EXPECT_TRUE(finished);
      }
    }
  }
}

TEST(JsonWriter, RefusesBrokenNesting) {
  const std::function<void(JsonWriter&)> broken[] = {
      [](JsonWriter& j) { j.key("outside"); },
      [](JsonWriter& j) {
        j.startObject();
        j.number(1);  // a value where a key is due
      },
      [](JsonWriter& j) {
        j.startArray();
        j.endObject();
      },
      [](JsonWriter& j) {
        j.startObject();
        j.key("k");
        j.endObject();  // the key's value is missing
      },
      [](JsonWriter& j) {
        j.number(1);
        j.number(2);  // a second document
      },
      [](JsonWriter& j) {
        j.beginString();
        j.number(1);
      },
      [](JsonWriter& j) { j.appendString("no string begun"); },
      [](JsonWriter& j) {
        j.startArray();  // never closed
      },
      [](JsonWriter& j) {
        for (int i = 0; i < 1000; ++i) j.startArray();  // nested too deep
        for (int i = 0; i < 1000; ++i) j.endArray();
      },
  };
  for (size_t i = 0; i < sizeof broken / sizeof broken[0]; ++i) {
    bool finished = true;
    written(broken[i], &finished);
    EXPECT_FALSE(finished) << "case " << i;
  }
}

}  // namespace
