// What each byte of a text becomes inside a JSON string: its UTF-8 form,
// escaped where JSON wants it. One table serves texts that are UTF-8
// already (each byte stands for itself) and texts of a character set with
// one byte per character (each byte stands for its character), so such a
// text is converted and escaped in one pass. Every table leaves printable
// ASCII but the quote and the backslash as it is, which lets the writer
// pass runs of it over unlooked-at.
#ifndef QUORVEX_EXPORT_JSON_JSON_TEXT_TABLE_H_
#define QUORVEX_EXPORT_JSON_JSON_TEXT_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <memory>

class TextDecoder;

class JsonTextTable {
 public:
  // Bytes of a form, padded, so that a form is copied in one move.
  static constexpr size_t kFormSize = 8;
  // The longest form: "\u001f".
  static constexpr size_t kLongestForm = 6;

  // UTF-8 bytes as they are; quotes, backslashes and controls escaped.
  static const JsonTextTable& utf8();
  // The characters of a decoder that reads one byte per character and
  // reads ASCII as ASCII; nullptr for any other decoder.
  static std::unique_ptr<JsonTextTable> of(const TextDecoder& decoder);

  const char* form(uint8_t byte) const { return forms_[byte]; }
  size_t length(uint8_t byte) const { return lengths_[byte]; }

 private:
  JsonTextTable();
  bool keepsPrintableAscii() const;
  void set(uint8_t byte, const char* utf8, size_t length);

  alignas(kFormSize) char forms_[256][kFormSize];
  uint8_t lengths_[256];
};

#endif  // QUORVEX_EXPORT_JSON_JSON_TEXT_TABLE_H_
