// What each byte of a text becomes in a content line's text value: its
// UTF-8 form, escaped as content lines want it. For a character set with
// one byte per character, so that a record's text is converted and
// escaped in one pass; like the JSON table, it leaves printable ASCII but
// the escaped characters as it is.
#ifndef QUORVEX_EXPORT_CONTENT_TEXT_TABLE_H_
#define QUORVEX_EXPORT_CONTENT_TEXT_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <memory>

class TextDecoder;

class ContentTextTable {
 public:
  // Bytes of a form, padded, so that a form is copied in one move: one
  // character's UTF-8 form, or a backslash and a character.
  static constexpr size_t kFormSize = 4;

  // nullptr for a decoder that reads more than one byte per character,
  // reads ASCII as something else or turns a byte into no character at
  // all (a text of bytes is then never empty).
  static std::unique_ptr<ContentTextTable> of(const TextDecoder& decoder);

  const char* form(uint8_t byte) const { return forms_[byte]; }
  size_t length(uint8_t byte) const { return lengths_[byte]; }

 private:
  ContentTextTable() = default;

  char forms_[256][kFormSize];
  uint8_t lengths_[256];
};

#endif  // QUORVEX_EXPORT_CONTENT_TEXT_TABLE_H_
