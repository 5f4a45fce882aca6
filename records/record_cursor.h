// A read position inside one record's bytes that never steps past the
// record's end: reads that would cross it take only what is there.
#ifndef QUORVEX_RECORDS_RECORD_CURSOR_H_
#define QUORVEX_RECORDS_RECORD_CURSOR_H_

#include <cstdint>
#include <cstring>

#include "pdb/byte_order.h"

// Bytes of a text inside a record: its length excludes the ending NUL.
struct RecordText {
  const uint8_t* bytes;
  uint32_t length;
};

// Japanese handhelds keep a name and its reading (furigana) in one text
// field, split by the byte 0x01: "田中" 0x01 "たなか".
constexpr uint8_t kReadingSeparator = 0x01;

struct NameAndReading {
  RecordText name;     // the whole field when it holds no reading
  RecordText reading;  // empty when it holds none
  bool hasReading;
};

// The field split at its first separator.
inline NameAndReading splitReading(const RecordText& field) {
  const void* separator =
      field.length == 0
          ? nullptr
          : std::memchr(field.bytes, kReadingSeparator, field.length);
  if (separator == nullptr) {
    return NameAndReading{field, {field.bytes, 0}, false};
  }
  const uint32_t cut = static_cast<uint32_t>(
      static_cast<const uint8_t*>(separator) - field.bytes);
  return NameAndReading{
      RecordText{field.bytes, cut},
      RecordText{field.bytes + cut + 1, field.length - cut - 1}, true};
}

class RecordCursor {
 public:
  RecordCursor(const uint8_t* start, uint32_t size)
      : pos_(start), end_(start + size) {}

  uint32_t remaining() const { return static_cast<uint32_t>(end_ - pos_); }
  bool atEnd() const { return pos_ == end_; }
  const uint8_t* position() const { return pos_; }

  // Moves n bytes on, or to the end when fewer remain.
  void skip(uint32_t n) { pos_ += n < remaining() ? n : remaining(); }

  // Reads a big-endian 16-bit number; false (and the cursor at the end)
  // when fewer than two bytes remain.
  bool readBE16(uint16_t* value) {
    if (remaining() < 2) {
      pos_ = end_;
      return false;
    }
    *value = getBE16(pos_);
    pos_ += 2;
    return true;
  }

  // Reads a big-endian 32-bit number; false (and the cursor at the end)
  // when fewer than four bytes remain.
  bool readBE32(uint32_t* value) {
    if (remaining() < 4) {
      pos_ = end_;
      return false;
    }
    *value = getBE32(pos_);
    pos_ += 4;
    return true;
  }

  // The text from here to the next NUL, or to the end of the record when
  // there is none; the cursor moves past the NUL.
  RecordText takeText() {
    RecordText text = {pos_, 0};
    const void* nul =
        pos_ == end_ ? nullptr : std::memchr(pos_, 0, remaining());
    pos_ = nul != nullptr ? static_cast<const uint8_t*>(nul) : end_;
    text.length = static_cast<uint32_t>(pos_ - text.bytes);
    if (pos_ != end_) ++pos_;
    return text;
  }

 private:
  const uint8_t* pos_;
  const uint8_t* end_;
};

#endif  // QUORVEX_RECORDS_RECORD_CURSOR_H_
