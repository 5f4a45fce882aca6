// The streaming JSON writer: what it writes, and the nesting errors it
// refuses.
#include "export/json_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

// What the writer sends to a stream, and whether finish() accepted it.
std::string written(const std::function<void(JsonWriter&)>& steps,
                    bool* finished) {
  std::FILE* f = std::tmpfile();
  {
    JsonWriter json(f);
    steps(json);
    *finished = json.finish();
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
  };
  for (size_t i = 0; i < sizeof broken / sizeof broken[0]; ++i) {
    bool finished = true;
    written(broken[i], &finished);
    EXPECT_FALSE(finished) << "case " << i;
  }
}

}  // namespace
