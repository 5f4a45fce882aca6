// What a database's texts say of their character set: Palm Latin or code
// page 932, the two sets of Palm's handhelds. Nothing in a database names
// its set, so its bytes are read both ways and counted, in constant memory.
//
// Read as code page 932, a Japanese character (kana, kanji, full-width
// forms, Japanese punctuation) counts for code page 932. Read as Palm
// Latin, an accented letter beside an ASCII letter counts for Palm Latin.
// Latin texts form code page 932 pairs too: "é" and the letter after it
// are a kanji. So a pair whose lead byte is a Latin letter or punctuation
// mark and whose trail byte is an ASCII letter counts for neither, and a
// half-width katakana byte counts only beside another byte from 0x80 on and
// none of them an ASCII letter. A byte that is no character in one set
// counts for the other.
#ifndef QUORVEX_CHARSET_CHARSET_EVIDENCE_H_
#define QUORVEX_CHARSET_CHARSET_EVIDENCE_H_

#include <cstddef>
#include <cstdint>
#include <string>

class TextDecoder;

// Takes the texts of a database one by one.
class TextSink {
 public:
  virtual ~TextSink() = default;
  // A whole text, or with continues a piece of a text that goes on in the
  // next piece. Returns how many bytes were taken: the rest, a character
  // cut off by the piece's end, belong in front of the next piece.
  virtual size_t take(const uint8_t* bytes, size_t length, bool continues) = 0;
};

class CharsetEvidence : public TextSink {
 public:
  size_t take(const uint8_t* bytes, size_t length, bool continues) override;

  // Japanese characters, read as code page 932.
  uint64_t japanese() const { return japanese_; }
  // Accented letters inside Latin words, read as Palm Latin.
  uint64_t latin() const { return latin_; }
  // The U+FFFD that each set's decoder makes of the texts.
  uint64_t cp932Replacements() const { return cp932None_; }
  uint64_t palmLatinReplacements() const { return palmLatinNone_; }

  // Ties, and texts that say nothing (ASCII only, or none), go to Palm
  // Latin.
  bool favoursCp932() const {
    return japanese_ + palmLatinNone_ > latin_ + cp932None_;
  }

 private:
  // Returns how many bytes were taken: all but a lead byte cut off by the
  // end of a piece that continues.
  size_t readAsCp932(const uint8_t* bytes, size_t length, bool continues);
  void readAsPalmLatin(const uint8_t* bytes, size_t length);

  uint64_t japanese_ = 0;
  uint64_t latin_ = 0;
  uint64_t cp932None_ = 0;
  uint64_t palmLatinNone_ = 0;
  // The byte in front of the piece, when it continues a text; 0 otherwise.
  uint8_t before_ = 0;
};

// Counts the U+FFFD a decoder of any set makes of the texts.
class ReplacementCount : public TextSink {
 public:
  explicit ReplacementCount(const TextDecoder& decoder) : decoder_(decoder) {}
  size_t take(const uint8_t* bytes, size_t length, bool continues) override;
  uint64_t count() const { return count_; }

 private:
  const TextDecoder& decoder_;
  std::string utf8_;
  uint64_t count_ = 0;
};

#endif  // QUORVEX_CHARSET_CHARSET_EVIDENCE_H_
