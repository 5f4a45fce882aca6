/*
 * Writes JSON through a buffer of its own to a stdio stream and checks the nesting as it goes.
 * stack_ holds the kind of each open level and first_ whether it is still empty; the two grow and
 * shrink together. Values run between beforeValue() and afterValue(), and key() prepares an object
 * for the next one. A misplaced call sets broken_ and a failed write sets writeFailed_; neither is
 * cleared again, and finish() returns false for both.
 */
#include "export/json_writer.h"

#include <cstring>

namespace {

constexpr size_t kLineBreakDepth = 2;

}  // namespace

JsonWriter::JsonWriter(std::FILE* out) : out_(out) {}

// Buffered bytes go out even if finish() was not called, but a write that fails here can no longer
// be reported.
JsonWriter::~JsonWriter() { flush(); }

void JsonWriter::flush() {
  if (used_ != 0 && std::fwrite(buffer_, 1, used_, out_) != used_) {
    writeFailed_ = true;
  }
  // The buffer is emptied after a failed write too, so that put() has room again; writeFailed_
  // keeps the failure.
  used_ = 0;
}

void JsonWriter::put(const char* bytes, size_t n) {
  // used_ stays within kBufferSize, so the subtraction cannot wrap, whereas used_ + n could for a
  // huge n.
  if (n > kBufferSize - used_) {
    flush();
    // Bytes that fit no buffer go straight to the stream, after the flush above so that the order
    // holds.
    if (n > kBufferSize) {
      if (std::fwrite(bytes, 1, n, out_) != n) writeFailed_ = true;
      return;
    }
  }
  std::memcpy(buffer_ + used_, bytes, n);
  used_ += n;
}

void JsonWriter::put(const char* text) { put(text, std::strlen(text)); }

// The buffer fills up only between values, so a value is written whole
// into it unless it is larger than the buffer.
void JsonWriter::flushIfFull() {
  if (used_ + kBufferSize / 16 > kBufferSize) flush();
}

void JsonWriter::breakLine() {
  if (stack_.size() <= kLineBreakDepth) put('\n');
}

bool JsonWriter::beforeValue() {
  if (broken_) return false;
  // At the top level one value may come; done_ is set once it has ended, and a second one breaks
  // the writer.
  if (stack_.empty()) {
    if (done_) broken_ = true;
    return !broken_;
  }
  switch (stack_.back()) {
    case Frame::kObjectValue:
      stack_.back() = Frame::kObjectKey;
      return true;
    case Frame::kArray:
      if (!first_.back()) put(',');
      first_.back() = false;
      breakLine();
      return true;
    default:
      broken_ = true;
      return false;
  }
}

void JsonWriter::afterValue() {
  if (stack_.empty()) done_ = true;
  flushIfFull();
}

bool JsonWriter::beforeEnd(Frame expected) {
  if (broken_) return false;
  if (stack_.empty() || stack_.back() != expected) {
    broken_ = true;
    return false;
  }
  const bool empty = first_.back();
  // The level must still be on the stack, as breakLine() goes by its size.
  if (!empty) breakLine();
  stack_.pop_back();
  first_.pop_back();
  return true;
}

void JsonWriter::startObject() {
  if (!beforeValue()) return;
  put('{');
  stack_.push_back(Frame::kObjectKey);
  first_.push_back(true);
}

void JsonWriter::endObject() {
  if (!beforeEnd(Frame::kObjectKey)) return;
  put('}');
  afterValue();
}

void JsonWriter::startArray() {
  if (!beforeValue()) return;
  put('[');
  stack_.push_back(Frame::kArray);
  first_.push_back(true);
}

void JsonWriter::endArray() {
  if (!beforeEnd(Frame::kArray)) return;
  put(']');
  afterValue();
}

void JsonWriter::key(const char* name) {
  if (broken_) return;
  if (stack_.empty() || stack_.back() != Frame::kObjectKey) {
    broken_ = true;
    return;
  }
  if (!first_.back()) put(',');
  first_.back() = false;
  breakLine();
  put('"');
  put(name);
  put("\":");
  // From here only a value is accepted; beforeValue() sets the frame back to kObjectKey.
  stack_.back() = Frame::kObjectValue;
}

void JsonWriter::escaped(const char* utf8, size_t length) {
  static const char kHex[] = "0123456789abcdef";
  // Start of the run not yet written. For a"b the quote at index 1 sends out a, moves this to 2
  // and writes the escape; b follows with the last put().
  size_t plain = 0;
  for (size_t i = 0; i < length; ++i) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and be escaped
    // as controls.
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    put(utf8 + plain, i - plain);
    plain = i + 1;
    switch (c) {
      case '"':
        put("\\\"");
        break;
      case '\\':
        put("\\\\");
        break;
      case '\n':
        put("\\n");
        break;
      case '\t':
        put("\\t");
        break;
      case '\r':
        put("\\r");
        break;
      default: {
        const char code[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
        put(code, sizeof code);
      }
    }
  }
  // The run after the last escape, or the whole text if nothing was escaped.
  put(utf8 + plain, length - plain);
}

void JsonWriter::string(const std::string& utf8) {
  if (!beforeValue()) return;
  put('"');
  escaped(utf8.data(), utf8.size());
  put('"');
  afterValue();
}

void JsonWriter::string(const char* utf8) {
  if (!beforeValue()) return;
  put('"');
  escaped(utf8, std::strlen(utf8));
  put('"');
  afterValue();
}

void JsonWriter::number(int64_t value) {
  if (!beforeValue()) return;
  // Digits are filled in from the end. The longest value, the lowest int64_t, takes 20 characters
  // with its sign.
  char text[24];
  char* p = text + sizeof text;
  // Negating as unsigned avoids overflow for the lowest value, whose magnitude of 2^63 does not
  // fit int64_t.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value)
                                 : static_cast<uint64_t>(value);
  // The body runs at least once, so 0 gives one digit.
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--p = '-';
  put(p, static_cast<size_t>(text + sizeof text - p));
  afterValue();
}

void JsonWriter::boolean(bool value) {
  if (!beforeValue()) return;
  put(value ? "true" : "false");
  afterValue();
}

void JsonWriter::null() {
  if (!beforeValue()) return;
  put("null");
  afterValue();
}

void JsonWriter::beginString() {
  if (!beforeValue()) return;
  put('"');
  // With kString on top, keys, values and container ends all break the writer until endString().
  stack_.push_back(Frame::kString);
  first_.push_back(true);
}

void JsonWriter::appendString(const std::string& utf8) {
  if (broken_) return;
  if (stack_.empty() || stack_.back() != Frame::kString) {
    broken_ = true;
    return;
  }
  escaped(utf8.data(), utf8.size());
  flushIfFull();
}

void JsonWriter::endString() {
  if (broken_) return;
  if (stack_.empty() || stack_.back() != Frame::kString) {
    broken_ = true;
    return;
  }
  stack_.pop_back();
  // Both stacks are popped before afterValue(), which takes an empty stack_ as the end of the
  // document.
  first_.pop_back();
  put('"');
  afterValue();
}

bool JsonWriter::finish() {
  if (broken_ || !done_) return false;
  put('\n');
  flush();
  // fwrite may leave bytes in the stream's own buffer, so a full disk may show only at fflush;
  // ferror also catches an earlier error on the stream.
  return !writeFailed_ && std::fflush(out_) == 0 && !std::ferror(out_);
}
