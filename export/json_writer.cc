#include "export/json_writer.h"

#include <cinttypes>

namespace {

constexpr size_t kFlushSize = 64 * 1024;
constexpr size_t kLineBreakDepth = 2;

}  // namespace

JsonWriter::JsonWriter(std::FILE* out) : out_(out) {
  buffer_.reserve(kFlushSize + 4096);
}

JsonWriter::~JsonWriter() {
  if (!buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), out_);
}

void JsonWriter::raw(const char* bytes, size_t n) { buffer_.append(bytes, n); }

void JsonWriter::flushIfFull() {
  if (buffer_.size() < kFlushSize) return;
  std::fwrite(buffer_.data(), 1, buffer_.size(), out_);
  buffer_.clear();
}

void JsonWriter::breakLine() {
  if (stack_.size() <= kLineBreakDepth) buffer_.push_back('\n');
}

bool JsonWriter::beforeValue() {
  if (broken_) return false;
  if (stack_.empty()) {
    if (done_) broken_ = true;
    return !broken_;
  }
  switch (stack_.back()) {
    case Frame::kObjectValue:
      stack_.back() = Frame::kObjectKey;
      return true;
    case Frame::kArray:
      if (!first_.back()) buffer_.push_back(',');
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
  if (!empty) breakLine();
  stack_.pop_back();
  first_.pop_back();
  return true;
}

void JsonWriter::startObject() {
  if (!beforeValue()) return;
  buffer_.push_back('{');
  stack_.push_back(Frame::kObjectKey);
  first_.push_back(true);
}

void JsonWriter::endObject() {
  if (!beforeEnd(Frame::kObjectKey)) return;
  buffer_.push_back('}');
  afterValue();
}

void JsonWriter::startArray() {
  if (!beforeValue()) return;
  buffer_.push_back('[');
  stack_.push_back(Frame::kArray);
  first_.push_back(true);
}

void JsonWriter::endArray() {
  if (!beforeEnd(Frame::kArray)) return;
  buffer_.push_back(']');
  afterValue();
}

void JsonWriter::key(const char* name) {
  if (broken_) return;
  if (stack_.empty() || stack_.back() != Frame::kObjectKey) {
    broken_ = true;
    return;
  }
  if (!first_.back()) buffer_.push_back(',');
  first_.back() = false;
  breakLine();
  buffer_.push_back('"');
  buffer_.append(name);
  buffer_.append("\":");
  stack_.back() = Frame::kObjectValue;
}

void JsonWriter::escaped(const std::string& utf8) {
  static const char kHex[] = "0123456789abcdef";
  size_t plain = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    buffer_.append(utf8, plain, i - plain);
    plain = i + 1;
    switch (c) {
      case '"':
        buffer_.append("\\\"");
        break;
      case '\\':
        buffer_.append("\\\\");
        break;
      case '\n':
        buffer_.append("\\n");
        break;
      case '\t':
        buffer_.append("\\t");
        break;
      case '\r':
        buffer_.append("\\r");
        break;
      default: {
        const char code[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
        buffer_.append(code, sizeof code);
      }
    }
  }
  buffer_.append(utf8, plain, utf8.size() - plain);
}

void JsonWriter::string(const std::string& utf8) {
  if (!beforeValue()) return;
  buffer_.push_back('"');
  escaped(utf8);
  buffer_.push_back('"');
  afterValue();
}

void JsonWriter::string(const char* utf8) { string(std::string(utf8)); }

void JsonWriter::number(int64_t value) {
  if (!beforeValue()) return;
  char text[24];
  const int n = std::snprintf(text, sizeof text, "%" PRId64, value);
  raw(text, static_cast<size_t>(n));
  afterValue();
}

void JsonWriter::boolean(bool value) {
  if (!beforeValue()) return;
  buffer_.append(value ? "true" : "false");
  afterValue();
}

void JsonWriter::null() {
  if (!beforeValue()) return;
  buffer_.append("null");
  afterValue();
}

void JsonWriter::beginString() {
  if (!beforeValue()) return;
  buffer_.push_back('"');
  stack_.push_back(Frame::kString);
  first_.push_back(true);
}

void JsonWriter::appendString(const std::string& utf8) {
  if (broken_) return;
  if (stack_.empty() || stack_.back() != Frame::kString) {
    broken_ = true;
    return;
  }
  escaped(utf8);
  flushIfFull();
}

void JsonWriter::endString() {
  if (broken_) return;
  if (stack_.empty() || stack_.back() != Frame::kString) {
    broken_ = true;
    return;
  }
  stack_.pop_back();
  first_.pop_back();
  buffer_.push_back('"');
  afterValue();
}

bool JsonWriter::finish() {
  if (broken_ || !done_) return false;
  buffer_.push_back('\n');
  const bool written =
      std::fwrite(buffer_.data(), 1, buffer_.size(), out_) == buffer_.size();
  buffer_.clear();
  return written && std::fflush(out_) == 0 && !std::ferror(out_);
}
