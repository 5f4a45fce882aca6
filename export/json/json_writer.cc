#include "export/json/json_writer.h"

#include "bytes/byte_words.h"

namespace {

constexpr uint64_t kLetterPadding = kByteOnes * 'a';
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
constexpr bool kLittleEndian = false;
#else
constexpr bool kLittleEndian = true;  // x86, ARM as every system runs it
#endif

// Whether any of eight bytes is other than printable ASCII, or a quote or a
// backslash. A subtraction that borrows sets the high bit of the lowest
// byte that is below the blank, or is the quote or the backslash (its XOR
// then 0); bytes below it borrow nothing, so that byte is never missed.
bool needsTable(uint64_t eight) {
  const uint64_t below = eight - kByteOnes * 0x20;
  const uint64_t quote = (eight ^ (kByteOnes * '"')) - kByteOnes;
  const uint64_t backslash = (eight ^ (kByteOnes * '\\')) - kByteOnes;
  return ((eight | below | quote | backslash) & kByteTops) != 0;
}

// The forms of n bytes, at end; where they end.
char* mappedBytes(const JsonTextTable& table, const uint8_t* bytes, size_t n,
                  char* end) {
  constexpr size_t kForm = JsonTextTable::kFormSize;
  for (size_t k = 0; k < n; ++k) {
    std::memcpy(end, table.form(bytes[k]), kForm);
    end += table.length(bytes[k]);
  }
  return end;
}

// The forms of the n bytes at end, where the room takes eight form sizes
// for each byte; where they end. Runs of printable ASCII, which every
// table leaves as they are, go over eight bytes at a time, and so does the
// tail: for a longer text the last eight bytes, read as a little-endian
// word, shifted down to the new ones; for a short one its bytes copied in
// front of letters. Either way the room takes all eight.
char* mapText(const JsonTextTable& table, const uint8_t* bytes, size_t n,
              char* end) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const uint64_t eight = hostWordAt(bytes + i);
    if (!needsTable(eight)) {
      std::memcpy(end, &eight, 8);
      end += 8;
      continue;
    }
    end = mappedBytes(table, bytes + i, 8, end);
  }
  const size_t tail = n - i;
  if (tail == 0) return end;
  uint64_t eight;
  if (kLittleEndian && n >= 8) {
    eight = hostWordAt(bytes + n - 8);
    eight = eight >> 8 * (8 - tail) | kLetterPadding << 8 * tail;
  } else {
    char padded[8] = {'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a'};
    for (size_t k = 0; k < tail; ++k)
      padded[k] = static_cast<char>(bytes[i + k]);
    std::memcpy(&eight, padded, 8);
  }
  if (needsTable(eight)) return mappedBytes(table, bytes + i, tail, end);
  std::memcpy(end, &eight, 8);
  return end + tail;
}

}  // namespace

JsonWriter::JsonWriter(std::FILE* out)
    : sink_(out), utf8Table_(JsonTextTable::utf8()) {}

void JsonWriter::breakLine() {
  if (depth_ <= kLineBreakDepth) put('\n');
}

bool JsonWriter::beforeValueChecked() {
  if (broken_) return false;
  if (depth_ == 0) {
    if (done_) broken_ = true;
    return !broken_;
  }
  Level& top = stack_[depth_ - 1];
  switch (top.frame) {
    case Frame::kObjectValue:
      top.frame = Frame::kObjectKey;
      return true;
    case Frame::kArray:
      if (!top.empty) put(',');
      top.empty = false;
      breakLine();
      return true;
    default:
      broken_ = true;
      return false;
  }
}

bool JsonWriter::open(Frame frame) {
  if (depth_ == kMaxDepth) {
    broken_ = true;
    return false;
  }
  stack_[depth_++] = Level{frame, true};
  return true;
}

bool JsonWriter::beforeEnd(Frame expected) {
  if (broken_) return false;
  if (depth_ == 0 || stack_[depth_ - 1].frame != expected) {
    broken_ = true;
    return false;
  }
  if (!stack_[depth_ - 1].empty) breakLine();
  --depth_;
  return true;
}

void JsonWriter::startObject() {
  if (!beforeValue() || !open(Frame::kObjectKey)) return;
  put('{');
}

void JsonWriter::endObject() {
  if (!beforeEnd(Frame::kObjectKey)) return;
  put('}');
  afterValue();
}

void JsonWriter::startArray() {
  if (!beforeValue() || !open(Frame::kArray)) return;
  put('[');
}

void JsonWriter::endArray() {
  if (!beforeEnd(Frame::kArray)) return;
  put(']');
  afterValue();
}

char* JsonWriter::startKeyChecked(size_t room) {
  if (broken_) return nullptr;
  if (depth_ == 0 || stack_[depth_ - 1].frame != Frame::kObjectKey) {
    broken_ = true;
    return nullptr;
  }
  if (room + 3 > sink_.room()) sink_.makeRoom(room + 3);
  char* end = startKey(room);
  if (end == nullptr) broken_ = true;  // no name of ours is that long
  return end;
}

// Each byte's form is copied whole, padding and all, and the end moved on
// by its length: the room for a piece is its bytes times the padded size.
void JsonWriter::mapped(const JsonTextTable& table, const uint8_t* bytes,
                        size_t n) {
  while (n > 0) {
    const size_t piece = n < kTextPiece ? n : kTextPiece;
    if (piece * kForm > sink_.room()) sink_.makeRoom(piece * kForm);
    sink_.setEnd(mapText(table, bytes, piece, sink_.end()));
    bytes += piece;
    n -= piece;
  }
}

void JsonWriter::stringMember(const JsonName& name, const JsonTextTable& table,
                              const uint8_t* bytes, size_t n) {
  // The name, its quote, the colon, the value's two quotes and its forms.
  char* end = n <= kTextPiece ? startKey(name.length + 4 + n * kForm) : nullptr;
  if (end == nullptr) {
    key(name);
    string(table, bytes, n);
    return;
  }
  std::memcpy(end, name.text, name.length);
  end += name.length;
  *end++ = '"';
  *end++ = ':';
  *end++ = '"';
  end = mapText(table, bytes, n, end);
  *end++ = '"';
  sink_.setEnd(end);
  stack_[depth_ - 1].frame = Frame::kObjectKey;
  flushIfFull();
}

void JsonWriter::string(const std::string& utf8) {
  string(utf8Table_, reinterpret_cast<const uint8_t*>(utf8.data()),
         utf8.size());
}

void JsonWriter::string(const char* utf8) {
  string(utf8Table_, reinterpret_cast<const uint8_t*>(utf8), std::strlen(utf8));
}

void JsonWriter::string(const JsonTextTable& table, const uint8_t* bytes,
                        size_t n) {
  if (!beforeValue()) return;
  put('"');
  mapped(table, bytes, n);
  put('"');
  afterValue();
}

void JsonWriter::string(const JsonName& plain) {
  if (!beforeValue()) return;
  put('"');
  put(plain.text, plain.length);
  put('"');
  afterValue();
}

void JsonWriter::encoded(const std::string& json) {
  if (!beforeValue()) return;
  put(json.data(), json.size());
  afterValue();
}

std::string JsonWriter::quoted(const std::string& utf8) {
  const JsonTextTable& table = JsonTextTable::utf8();
  std::string json(1, '"');
  for (const char c : utf8) {
    const uint8_t byte = static_cast<uint8_t>(c);
    json.append(table.form(byte), table.length(byte));
  }
  json.push_back('"');
  return json;
}

void JsonWriter::members(const std::string& json) {
  if (broken_) return;
  if (depth_ <= kLineBreakDepth ||
      stack_[depth_ - 1].frame != Frame::kObjectKey) {
    broken_ = true;
    return;
  }
  Level& top = stack_[depth_ - 1];
  if (!top.empty) put(',');
  top.empty = false;
  put(json.data(), json.size());
  flushIfFull();
}

std::string JsonWriter::member(const JsonName& name, const std::string& json) {
  std::string text(1, '"');
  text.append(name.text, name.length);
  text.append("\":");
  return text + json;
}

void JsonWriter::number(int64_t value) {
  if (!beforeValue()) return;
  char text[24];
  char* p = text + sizeof text;
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value)
                                 : static_cast<uint64_t>(value);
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
  if (value) {
    put("true", 4);
  } else {
    put("false", 5);
  }
  afterValue();
}

void JsonWriter::beginString() {
  if (!beforeValue() || !open(Frame::kString)) return;
  put('"');
}

bool JsonWriter::inString() {
  if (broken_) return false;
  if (depth_ == 0 || stack_[depth_ - 1].frame != Frame::kString) {
    broken_ = true;
    return false;
  }
  return true;
}

void JsonWriter::appendString(const std::string& utf8) {
  if (!inString()) return;
  mapped(utf8Table_, reinterpret_cast<const uint8_t*>(utf8.data()),
         utf8.size());
  flushIfFull();
}

void JsonWriter::endString() {
  if (!inString()) return;
  --depth_;
  put('"');
  afterValue();
}

bool JsonWriter::finish(std::string* error) {
  if (broken_ || !done_) {
    *error = "internal error: the JSON document is not well nested";
    return false;
  }
  put('\n');
  return sink_.finish(error);
}
