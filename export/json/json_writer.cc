/*
 * Streams JSON into an output sink while a stack of frames checks the nesting. A value passes
 * beforeValue(), which writes the comma or line break due, and ends in afterValue(), which
 * completes the document at depth 0 and keeps room in the buffer. A name turns the top frame from
 * kObjectKey to kObjectValue, and its value turns it back. The first misplaced call sets broken_,
 * which later calls test before writing and finish() reports.
 */
#include "export/json/json_writer.h"

#include "bytes/byte_words.h"
#include "export/digits.h"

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
      // No comma here, as startKey() wrote it before the name.
      top.frame = Frame::kObjectKey;
      return true;
    case Frame::kArray:
      if (!top.empty) put(',');
      top.empty = false;
      breakLine();
      return true;
    // A value inside an object without a name, or inside a string written in parts, ends up here.
    default:
      broken_ = true;
      return false;
  }
}

bool JsonWriter::open(Frame frame) {
  // Strings written in parts take a level as well, so they count towards kMaxDepth. The callers
  // write the opening character only if this succeeds.
  if (depth_ == kMaxDepth) {
    broken_ = true;
    return false;
  }
  stack_[depth_++] = Level{frame, true};
  return true;
}

bool JsonWriter::beforeEnd(Frame expected) {
  if (broken_) return false;
  // A name still waiting for its value leaves kObjectValue on top, so closing the object then
  // breaks the writer too.
  if (depth_ == 0 || stack_[depth_ - 1].frame != expected) {
    broken_ = true;
    return false;
  }
  // This has to come before the level is dropped, since breakLine() goes by the depth of the
  // container being closed. An empty one closes at once, as [] or {}.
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
  // The 3 bytes are for a comma, a line break and the opening quote, the most startKey() puts
  // before a name.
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
    sink_.setEnd(table.map(bytes, piece, sink_.end()));
    bytes += piece;
    n -= piece;
  }
}

void JsonWriter::stringMember(const JsonName& name, const JsonTextTable& table,
                              const uint8_t* bytes, size_t n) {
  // The name, its quote, the colon, the value's two quotes and its forms.
  char* end = n <= kTextPiece ? startKey(name.length + 4 + n * kForm) : nullptr;
  // startKey() writes nothing when it returns nullptr, so key() and string() can start the member
  // afresh. Long texts take this way too, to be split by mapped().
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
  end = table.map(bytes, n, end);
  *end++ = '"';
  sink_.setEnd(end);
  // This path skips beforeValue(), so the frame startKey() left at kObjectValue is turned back by
  // hand.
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

// Only the place of the value is checked, not its content: the caller must pass exactly one
// complete JSON value.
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
  // Elements at these depths start lines, which ready-made members do not. The test also covers
  // depth 0, and must stay first so that stack_ is not read at index -1.
  if (depth_ <= kLineBreakDepth ||
      stack_[depth_ - 1].frame != Frame::kObjectKey) {
    broken_ = true;
    return;
  }
  Level& top = stack_[depth_ - 1];
  // The comma is written without a look at the text, so json must hold at least one member. The
  // frame stays kObjectKey, as each member brings its own value.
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
  char text[kNumberTextSize];
  put(text, static_cast<size_t>(putSigned(value, text) - text));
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
  // The level goes before afterValue() looks at depth_, so that a string at the top level
  // completes the document.
  --depth_;
  put('"');
  afterValue();
}

bool JsonWriter::finish(std::string* error) {
  // done_ is set only when a value ends at depth 0, so an open container or a document without a
  // value fails here as well.
  if (broken_ || !done_) {
    *error = "internal error: the JSON document is not well nested";
    return false;
  }
  put('\n');
  return sink_.finish(error);
}
