#include "bench/doc_corpora.h"

#include <cstdint>

#include "tests/doc_records.h"

namespace {

// xorshift32: the same stream for the same seed on every platform.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // A rank below n, low ranks far more likely, as words are in text.
  uint32_t rank(uint32_t n) {
    const uint32_t r = next();
    return ((r >> 4) % n) * ((r >> 18) % n) / n;
  }

 private:
  uint32_t state_;
};

bool isLetter(uint8_t b) { return (b | 0x20) >= 'a' && (b | 0x20) <= 'z'; }

// Palm Latin (as Windows-1252) for the accented forms of a few letters.
uint8_t accented(uint8_t letter) {
  switch (letter) {
    case 'a':
      return 0xE0;  // à
    case 'c':
      return 0xE7;  // ç
    case 'e':
      return 0xE9;  // é
    case 'i':
      return 0xEE;  // î
    case 'n':
      return 0xF1;  // ñ
    case 'o':
      return 0xF6;  // ö
    case 'u':
      return 0xFC;  // ü
    default:
      return 0;
  }
}

// The prose with one letter accented in some words, chosen by a hash of
// the word, so that a word is spelled the same wherever it stands: about
// one letter in 25.
Bytes accentedProse(size_t n) {
  Bytes text = sampleProse(n, 7);
  size_t i = 0;
  while (i < text.size()) {
    if (!isLetter(text[i])) {
      ++i;
      continue;
    }
    const size_t start = i;
    uint32_t h = 2166136261u;
    while (i < text.size() && isLetter(text[i]))
      h = (h ^ text[i++]) * 16777619u;
    if (h % 5 != 0) continue;
    for (size_t k = 0; k < i - start; ++k) {
      uint8_t& letter = text[start + (h / 3 + k) % (i - start)];
      if (accented(letter) != 0) {
        letter = accented(letter);
        break;
      }
    }
  }
  return text;
}

void appendChar(Bytes& text, uint8_t lead, uint8_t trail) {
  text.push_back(lead);
  text.push_back(trail);
}

// A character of code page 932: hiragana most often, then kanji (lead
// bytes 0x88-0x9F, trail bytes 0x40-0x7E and 0x80-0xFC), then katakana.
void appendJapaneseChar(Bytes& text, uint32_t h) {
  const uint32_t kind = h % 10;
  h /= 10;
  if (kind < 5) {
    appendChar(text, 0x82, static_cast<uint8_t>(0x9F + h % 83));
  } else if (kind < 9) {
    uint8_t trail = static_cast<uint8_t>(0x40 + h % 188);
    if (trail >= 0x7F) ++trail;
    appendChar(text, static_cast<uint8_t>(0x88 + (h >> 8) % 24), trail);
  } else {
    uint8_t trail = static_cast<uint8_t>(0x40 + h % 86);
    if (trail >= 0x7F) ++trail;
    appendChar(text, 0x83, trail);
  }
}

// Sentences of words of one to four characters from a vocabulary of
// thousands, with particles between them and the ideographic full stop
// and comma; a line feed ends each paragraph, and now and then a number or
// a Latin name stands in ASCII.
Bytes japaneseText(size_t n) {
  static const uint8_t kParticles[][2] = {
      {0x82, 0xCD}, {0x82, 0xAA}, {0x82, 0xF0}, {0x82, 0xC9},
      {0x82, 0xCC}, {0x82, 0xC5}, {0x82, 0xC6}, {0x82, 0xE0}};
  Random random(932);
  Bytes text;
  while (text.size() < n) {
    const uint32_t sentences = 2 + random.next() % 5;
    for (uint32_t s = 0; s < sentences; ++s) {
      const uint32_t words = 3 + random.next() % 10;
      for (uint32_t w = 0; w < words; ++w) {
        const uint32_t r = random.next();
        if (r % 23 == 0) {
          text.push_back(static_cast<uint8_t>('0' + r / 23 % 10));
          text.push_back(static_cast<uint8_t>('0' + r / 230 % 10));
          continue;
        }
        uint32_t h = (random.rank(6000) + 1) * 2246822519u;
        const uint32_t chars = 1 + (h >> 29) % 4;
        for (uint32_t c = 0; c < chars; ++c) {
          appendJapaneseChar(text, h >> 3);
          h = h * 1103515245u + 12345u;
        }
        const uint8_t* particle = kParticles[(r >> 8) % 8];
        appendChar(text, particle[0], particle[1]);
        if ((r >> 16) % 7 == 0) appendChar(text, 0x81, 0x41);  // 、
      }
      appendChar(text, 0x81, 0x42);  // 。
    }
    text.push_back('\n');
  }
  text.resize(n);
  return text;
}

// Words of two to eight bytes of any value from a vocabulary of thousands.
Bytes everyByteText(size_t n) {
  Random random(256);
  Bytes text;
  while (text.size() < n) {
    uint32_t h = (random.rank(4000) + 1) * 2246822519u;
    const uint32_t length = 2 + (h >> 29) % 7;
    for (uint32_t k = 0; k < length; ++k) {
      text.push_back(static_cast<uint8_t>(h >> 13));
      h = h * 1103515245u + 12345u;
    }
  }
  text.resize(n);
  return text;
}

}  // namespace

const char* docCorpusName(DocCorpus corpus) {
  switch (corpus) {
    case DocCorpus::kEnglishProse:
      return "english-prose";
    case DocCorpus::kAccentedLatin:
      return "accented-latin";
    case DocCorpus::kCodePage932:
      return "cp932-japanese";
    case DocCorpus::kEveryByte:
      return "every-byte";
  }
  return "";
}

Bytes docCorpusText(DocCorpus corpus, size_t n) {
  switch (corpus) {
    case DocCorpus::kEnglishProse:
      return sampleProse(n, 7);
    case DocCorpus::kAccentedLatin:
      return accentedProse(n);
    case DocCorpus::kCodePage932:
      return japaneseText(n);
    case DocCorpus::kEveryByte:
      return everyByteText(n);
  }
  return {};
}
