// What each byte of a text becomes in an output: the UTF-8 form of its
// character, escaped as the output wants it, padded to a fixed size so that
// a form is copied in one move. One table per character set of one byte
// per character and per escaping, so that a text is converted and escaped
// in one pass; runs of bytes that the escaping keeps as they are, which
// must stand for themselves in the set, go over eight bytes at a time.
//
// An Escaping has
//   static bool keepsAll(uint64_t word): whether eight bytes all stay as
//       they are (a test of the word's bits);
//   static size_t escape(unsigned char c, char* form): the form of the
//       ASCII character c, at most FormSize bytes; its length.
#ifndef QUORVEX_CHARSET_BYTE_FORM_TABLE_H_
#define QUORVEX_CHARSET_BYTE_FORM_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "bytes/byte_words.h"
#include "charset/text_decoder.h"

template <size_t FormSize, class Escaping>
class ByteFormTable {
 public:
  static constexpr size_t kFormSize = FormSize;
  static_assert(FormSize >= 4, "a form holds any character's UTF-8 form");

  // The room map() needs for n bytes: each form is copied whole, and the
  // last bytes may go as one word.
  static constexpr size_t roomFor(size_t n) {
    return n * FormSize + (FormSize < kWordBytes ? kWordBytes : 0);
  }

  // Bytes of UTF-8 as they are, ASCII escaped.
  static const ByteFormTable& utf8() {
    static const ByteFormTable* const table = [] {
      ByteFormTable* t = new ByteFormTable;
      for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        t->set(static_cast<uint8_t>(b), &c, 1);
      }
      return t;
    }();
    return *table;
  }

  // The table of a set whose character for each byte characterOf(byte,
  // &utf8) appends. nullptr when a byte is not one character, or a byte
  // that the escaping keeps does not stand for itself.
  template <class CharacterOf>
  static std::unique_ptr<ByteFormTable> ofCharacters(CharacterOf characterOf) {
    std::unique_ptr<ByteFormTable> table(new ByteFormTable);
    std::string utf8;
    for (int b = 0; b < 256; ++b) {
      const uint8_t byte = static_cast<uint8_t>(b);
      utf8.clear();
      characterOf(byte, &utf8);
      if (!isOneCharacter(utf8)) return nullptr;
      table->set(byte, utf8.data(), utf8.size());
    }
    if (!table->keepsWhatEscapingKeeps()) return nullptr;
    return table;
  }

  // The table of a decoder's set; nullptr, too, for a decoder that reads
  // more than one byte per character.
  static std::unique_ptr<ByteFormTable> of(const TextDecoder& decoder) {
    if (!decoder.oneBytePerCharacter()) return nullptr;
    return ofCharacters([&](uint8_t byte, std::string* utf8) {
      decoder.appendUtf8(&byte, 1, utf8);
    });
  }

  const char* form(uint8_t byte) const { return forms_[byte]; }
  size_t length(uint8_t byte) const { return lengths_[byte]; }

  // The forms of n bytes at end, which has roomFor(n) bytes; where they
  // end. The tail goes as one word too: for a longer text its last eight
  // bytes, read as a little-endian word, shifted down to the new ones; for
  // a short one its bytes copied in front of letters.
  char* map(const uint8_t* bytes, size_t n, char* end) const {
    size_t i = 0;
    for (; i + kWordBytes <= n; i += kWordBytes) {
      const uint64_t word = hostWordAt(bytes + i);
      if (Escaping::keepsAll(word)) {
        std::memcpy(end, &word, kWordBytes);
        end += kWordBytes;
        continue;
      }
      end = mapEach(bytes + i, kWordBytes, end);
    }
    const size_t tail = n - i;
    if (tail == 0) return end;
    constexpr uint64_t kLetters = kByteOnes * 'a';
    uint64_t word;
    if (kLittleEndian && n >= kWordBytes) {
      word = hostWordAt(bytes + n - kWordBytes);
      word = word >> 8 * (kWordBytes - tail) | kLetters << 8 * tail;
    } else {
      char padded[kWordBytes];
      std::memcpy(padded, &kLetters, kWordBytes);
      std::memcpy(padded, bytes + i, tail);
      std::memcpy(&word, padded, kWordBytes);
    }
    if (!Escaping::keepsAll(word)) return mapEach(bytes + i, tail, end);
    std::memcpy(end, &word, kWordBytes);
    return end + tail;
  }

 private:
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  static constexpr bool kLittleEndian = false;
#else
  static constexpr bool kLittleEndian = true;  // x86, ARM as systems run it
#endif

  ByteFormTable() = default;

  static bool isOneCharacter(const std::string& utf8) {
    if (utf8.empty()) return false;
    const unsigned char lead = static_cast<unsigned char>(utf8[0]);
    const size_t length = lead < 0x80    ? 1
                          : lead >= 0xF0 ? 4
                          : lead >= 0xE0 ? 3
                                         : 2;
    return utf8.size() == length;
  }

  char* mapEach(const uint8_t* bytes, size_t n, char* end) const {
    for (size_t k = 0; k < n; ++k) {
      std::memcpy(end, forms_[bytes[k]], FormSize);
      end += lengths_[bytes[k]];
    }
    return end;
  }

  // An ASCII character escaped; any other form as it is.
  void set(uint8_t byte, const char* utf8, size_t length) {
    char form[FormSize] = {};
    const unsigned char first = static_cast<unsigned char>(utf8[0]);
    if (length == 1 && first < 0x80) {
      length = Escaping::escape(first, form);
    } else {
      std::memcpy(form, utf8, length);
    }
    std::memcpy(forms_[byte], form, FormSize);
    lengths_[byte] = static_cast<uint8_t>(length);
  }

  bool keepsWhatEscapingKeeps() const {
    for (int b = 0; b < 0x80; ++b) {
      if (!Escaping::keepsAll(kByteOnes * static_cast<uint8_t>(b))) continue;
      if (lengths_[b] != 1 || forms_[b][0] != static_cast<char>(b)) {
        return false;
      }
    }
    return true;
  }

  alignas(FormSize) char forms_[256][FormSize];
  uint8_t lengths_[256];
};

#endif  // QUORVEX_CHARSET_BYTE_FORM_TABLE_H_
