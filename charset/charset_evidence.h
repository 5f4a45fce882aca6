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

// The texts the choice is made from: once this many bytes are read, the
// set is chosen, and the texts after them are only counted in it.
constexpr uint64_t kCharsetSampleBytes = 256 * 1024;

class CharsetEvidence : public TextSink {
 public:
  enum class Reading { kBoth, kPalmLatin, kCp932 };

  // With kBoth, chooses from up to sampleBytes of the texts; with one set,
  // only counts what its decoder cannot read.
  explicit CharsetEvidence(Reading reading = Reading::kBoth,
                           uint64_t sampleBytes = kCharsetSampleBytes)
      : reading_(reading), sampleBytes_(sampleBytes) {}

  size_t take(const uint8_t* bytes, size_t length, bool continues) override;

  // Japanese characters, read as code page 932, and accented letters
  // inside Latin words, read as Palm Latin, in the texts of the choice.
  uint64_t japanese() const { return japanese_; }
  uint64_t latin() const { return latin_; }

  // The set: the one given, the one chosen when the sample was full, or
  // the one the texts favour. Ties, and texts that say nothing (ASCII
  // only, or none), go to Palm Latin.
  bool readsCp932() const {
    if (reading_ != Reading::kBoth) return reading_ == Reading::kCp932;
    return japanese_ + palmLatinNone_ > latin_ + cp932None_;
  }
  // The U+FFFD its decoder makes of all the texts.
  uint64_t replacements() const {
    return readsCp932() ? cp932None_ : palmLatinNone_;
  }
  // Those of either set, of all the texts while both are read.
  uint64_t cp932Replacements() const { return cp932None_; }
  uint64_t palmLatinReplacements() const { return palmLatinNone_; }

 private:
  // Returns how many bytes were taken: all but a lead byte cut off by the
  // end of a piece that continues. With counts only, no evidence.
  size_t readAsCp932(const uint8_t* bytes, size_t length, bool continues,
                     bool countsOnly);
  void readAsPalmLatin(const uint8_t* bytes, size_t length);
  void countPalmLatinNone(const uint8_t* bytes, size_t length);

  Reading reading_;
  uint64_t sampleBytes_;
  uint64_t sampled_ = 0;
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
