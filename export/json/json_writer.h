// A streaming JSON writer: values go out as they are given, nothing of the
// document is kept but the stack of open arrays and objects. It checks its
// own nesting: a key outside an object, a value where a key is due, an end
// that closes the wrong thing or a second top-level value marks the writer
// broken, and it writes nothing more.
//
// Elements of the containers at depth 0 and 1 each start a line, so that a
// database's records stand one per line; deeper ones follow each other.
#ifndef QUORVEX_EXPORT_JSON_JSON_WRITER_H_
#define QUORVEX_EXPORT_JSON_JSON_WRITER_H_

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "export/json/json_text_table.h"
#include "export/output_sink.h"

// A text of our own that JSON keeps as it is (plain ASCII without quotes,
// backslashes or controls), with its length known where it is written.
struct JsonName {
  template <size_t N>
  // Implicit, so that a literal stands where a name is asked for.
  constexpr JsonName(const char (&literal)[N]) : text(literal), length(N - 1) {}
  const char* text;
  size_t length;
};

class JsonWriter {
 public:
  explicit JsonWriter(std::FILE* out);
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void startObject();
  void endObject();
  void startArray();
  void endArray();
  // The name of the next member; plain ASCII, written as it stands.
  // Inline, so that the length of a literal name is known where it is
  // written.
  void key(const char* name) { key(name, std::strlen(name)); }
  void key(const JsonName& name) { key(name.text, name.length); }
  void key(const char* name, size_t length) {
    // The name, its quote and the colon follow the opening quote.
    char* end = startKey(length + 2);
    if (end == nullptr) end = startKeyChecked(length + 2);
    if (end == nullptr) return;
    std::memcpy(end, name, length);
    end[length] = '"';
    end[length + 1] = ':';
    sink_.setEnd(end + length + 2);
  }

  // Texts must be valid UTF-8; quotes, backslashes and control characters
  // are escaped.
  void string(const std::string& utf8);
  void string(const char* utf8);
  // A text of bytes that the table converts and escapes.
  void string(const JsonTextTable& table, const uint8_t* bytes, size_t n);
  // A text that needs no escaping.
  void string(const JsonName& plain);
  // A value already in JSON form, as quoted() gives it.
  void encoded(const std::string& json);
  // The JSON string of a UTF-8 text, quotes included: for a text that is
  // written many times.
  static std::string quoted(const std::string& utf8);
  // Members already in JSON form, as "\"a\":1,\"b\":null", added to the
  // open object as if they were written one by one: for members that are
  // the same in many objects. Only in objects deeper than the levels whose
  // elements start lines.
  void members(const std::string& json);
  // One member in that form: the name and a value in JSON form.
  static std::string member(const JsonName& name, const std::string& json);
  void number(int64_t value);
  void boolean(bool value);
  void null() {
    if (!beforeValue()) return;
    put("null", 4);
    afterValue();
  }
  // A member whose value is a text of bytes that the table converts and
  // escapes, in one step where there is room.
  void stringMember(const JsonName& name, const JsonTextTable& table,
                    const uint8_t* bytes, size_t n);
  // A member whose value is null, in one step where there is room.
  void nullMember(const JsonName& name) {
    static const char kColonNull[] = "\":null";
    constexpr size_t kTail = sizeof kColonNull - 1;
    char* end = startKey(name.length + kTail);
    if (end == nullptr) {
      key(name);
      null();
      return;
    }
    std::memcpy(end, name.text, name.length);
    std::memcpy(end + name.length, kColonNull, kTail);
    sink_.setEnd(end + name.length + kTail);
    stack_[depth_ - 1].frame = Frame::kObjectKey;
    flushIfFull();
  }

  // A string written in parts: begin, any number of appends, end. Nothing
  // else may come in between.
  void beginString();
  void appendString(const std::string& utf8);
  void endString();

  // Sends what is buffered to the stream. False, with *error saying why,
  // when the writer is broken, the document is not complete or a write
  // failed.
  bool finish(std::string* error);
  bool broken() const { return broken_; }

 private:
  enum class Frame : uint8_t { kObjectKey, kObjectValue, kArray, kString };
  struct Level {
    Frame frame;
    bool empty;  // no element yet in the open container
  };

  // Checks that a value may come here and writes what goes before it.
  // Inline for the common case, a member's value.
  bool beforeValue() {
    if (!broken_ && depth_ != 0 &&
        stack_[depth_ - 1].frame == Frame::kObjectValue) {
      stack_[depth_ - 1].frame = Frame::kObjectKey;
      return true;
    }
    return beforeValueChecked();
  }
  bool beforeValueChecked();
  // Writes what goes before a name (a comma, a line break, the opening
  // quote) when a name may come here and the buffer has room for that and
  // room more bytes; where the name goes, or nullptr otherwise.
  char* startKey(size_t room) {
    if (broken_ || depth_ == 0) return nullptr;
    Level& top = stack_[depth_ - 1];
    if (top.frame != Frame::kObjectKey || room + 3 > sink_.room()) {
      return nullptr;
    }
    char* end = sink_.end();
    if (!top.empty) *end++ = ',';
    top.empty = false;
    if (depth_ <= kLineBreakDepth) *end++ = '\n';
    *end++ = '"';
    top.frame = Frame::kObjectValue;
    return end;
  }
  // The same, making room first; nullptr when the writer is broken.
  char* startKeyChecked(size_t room);
  bool beforeEnd(Frame expected);
  bool open(Frame frame);
  bool inString();
  void afterValue() {
    if (depth_ == 0) done_ = true;
    flushIfFull();
  }
  void breakLine();
  void mapped(const JsonTextTable& table, const uint8_t* bytes, size_t n);
  void put(char c) { sink_.put(c); }
  void put(const char* bytes, size_t n) { sink_.put(bytes, n); }
  void put(const char* text) { put(text, std::strlen(text)); }
  // The buffer fills up only between values, so a value is written whole
  // into it unless it is larger than the buffer.
  void flushIfFull() {
    if (sink_.room() < kBufferSize / 16) sink_.makeRoom(kBufferSize / 16);
  }

  static constexpr size_t kLineBreakDepth = 2;
  static constexpr size_t kBufferSize = OutputSink::kBufferSize;
  static constexpr size_t kForm = JsonTextTable::kFormSize;
  // Texts go into the buffer in pieces of this many bytes at most.
  static constexpr size_t kTextPiece = kBufferSize / 16 / kForm;
  // Deeper than any document of ours; deeper still marks the writer broken.
  static constexpr size_t kMaxDepth = 32;

  OutputSink sink_;
  const JsonTextTable& utf8Table_;
  Level stack_[kMaxDepth];
  size_t depth_ = 0;
  bool done_ = false;  // the top-level value is complete
  bool broken_ = false;
};

#endif  // QUORVEX_EXPORT_JSON_JSON_WRITER_H_
