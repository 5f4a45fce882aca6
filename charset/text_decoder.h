// Texts of a handheld, from its own character set to UTF-8.
#ifndef QUORVEX_CHARSET_TEXT_DECODER_H_
#define QUORVEX_CHARSET_TEXT_DECODER_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class TextDecoder {
 public:
  virtual ~TextDecoder() = default;

  // Appends the UTF-8 form of the bytes to out. A byte or sequence with no
  // character becomes U+FFFD; what is appended is always valid UTF-8.
  virtual void appendUtf8(const uint8_t* bytes, size_t length,
                          std::string* out) const = 0;

  // The same for a piece of a text that goes on in the next piece: a
  // multi-byte character cut off by the end is left. Returns how many
  // bytes were taken; the rest belong in front of the next piece.
  virtual size_t appendUtf8Prefix(const uint8_t* bytes, size_t length,
                                  std::string* out) const {
    appendUtf8(bytes, length, out);
    return length;
  }

  // Whether every byte is a character of its own, so that a byte's UTF-8
  // form never depends on its neighbours.
  virtual bool oneBytePerCharacter() const { return false; }
};

// The names of the two sets of Palm's handhelds, both from our own tables,
// and of the choice between them made from each database's texts.
constexpr const char* kPalmLatin = "palm-latin";
constexpr const char* kShiftJis = "shift-jis";
constexpr const char* kAutoCharset = "auto";

// kPalmLatin or kShiftJis for a name of one of them (shift-jis is also
// shift_jis, sjis, cp932 and windows-31j), in any case; nullptr for any
// other name.
const char* ownCharsetName(const std::string& name);

// The decoder of a character set by name: palm-latin, shift-jis, or any
// name the platform's converter knows. nullptr, with *error saying why and
// naming the choices, when there is none of that name (auto is none: it
// picks one of the two for each database).
std::unique_ptr<TextDecoder> makeTextDecoder(const std::string& name,
                                             std::string* error);

#endif  // QUORVEX_CHARSET_TEXT_DECODER_H_
