// A streaming JSON writer: values go out as they are given, nothing of the
// document is kept but the stack of open arrays and objects. It checks its
// own nesting: a key outside an object, a value where a key is due, an end
// that closes the wrong thing or a second top-level value marks the writer
// broken, and it writes nothing more.
//
// Elements of the containers at depth 0 and 1 each start a line, so that a
// database's records stand one per line; deeper ones follow each other.
#ifndef QUORVEX_EXPORT_JSON_WRITER_H_
#define QUORVEX_EXPORT_JSON_WRITER_H_

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class JsonWriter {
 public:
  explicit JsonWriter(std::FILE* out);
  ~JsonWriter();
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void startObject();
  void endObject();
  void startArray();
  void endArray();
  // The name of the next member; plain ASCII, written as it stands.
  void key(const char* name);

  // Texts must be valid UTF-8; quotes, backslashes and control characters
  // are escaped.
  void string(const std::string& utf8);
  void string(const char* utf8);
  void number(int64_t value);
  void boolean(bool value);
  void null();

  // A string written in parts: begin, any number of appends, end. Nothing
  // else may come in between.
  void beginString();
  void appendString(const std::string& utf8);
  void endString();

  // Sends what is buffered to the stream. False when the writer is broken,
  // the document is not complete or the stream reported an error.
  bool finish();
  bool broken() const { return broken_; }

 private:
  enum class Frame : uint8_t { kObjectKey, kObjectValue, kArray, kString };

  // Checks that a value may come here and writes what goes before it.
  bool beforeValue();
  bool beforeEnd(Frame expected);
  void afterValue();
  void breakLine();
  void escaped(const char* utf8, size_t length);
  void put(char c) {
    if (used_ == kBufferSize) flush();
    buffer_[used_++] = c;
  }
  void put(const char* bytes, size_t n);
  void put(const char* text);
  void flush();
  void flushIfFull();

  static constexpr size_t kBufferSize = 64 * 1024;

  std::FILE* out_;
  bool writeFailed_ = false;
  size_t used_ = 0;
  std::vector<Frame> stack_;
  std::vector<uint8_t> first_;  // no element yet in the open container
  bool done_ = false;           // the top-level value is complete
  bool broken_ = false;
  char buffer_[kBufferSize];
};

#endif  // QUORVEX_EXPORT_JSON_WRITER_H_
