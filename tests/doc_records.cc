/*
 * Builds Doc databases from the text up. sampleProse makes repeatable text, docBook cuts it into
 * pieces, and compressDoc encodes each piece with a MatchFinder of its own, so no back-reference
 * reaches into another record. Within a piece a position is searched for matches first and
 * inserted afterwards; the other way round it would find itself at distance 0. docWith stores its
 * records untouched behind a header with zero counts, so they may be malformed.
 */
#include "tests/doc_records.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace {

constexpr size_t kWindow = 2047;
constexpr size_t kShortestMatch = 3;
constexpr size_t kLongestMatch = 10;
constexpr size_t kLongestRun = 8;
// Bounds the work on repetitive text. A longer match beyond 64 candidates is missed, which costs
// size, not correctness.
constexpr int kChainDepth = 64;

// As code bytes, 0x01-0x08 and 0x80-0xFF have other meanings, so they can't stand for themselves.
bool isLiteral(uint8_t b) { return b == 0 || (b >= 0x09 && b <= 0x7F); }

struct Match {
  size_t distance = 0;
  size_t length = 0;
};

// Finds matches through chains of earlier positions with the same first
// three bytes.
class MatchFinder {
 public:
  // Only a reference to text is kept, so it must outlive the finder and stay unchanged.
  explicit MatchFinder(const Bytes& text)
      : text_(text), previous_(text.size(), kNone), head_(kHashSize, kNone) {}

  // Walks from the newest candidate to older ones and replaces the best only for a longer match,
  // so a tie keeps the shorter distance. Length 0 means no match.
  Match longest(size_t at) const {
    Match best;
    if (at + kShortestMatch > text_.size()) return best;
    size_t candidate = head_[hashAt(at)];
    for (int depth = 0; depth < kChainDepth && candidate != kNone; ++depth) {
      // Positions fall along a chain, so the candidates after this one are out of reach too.
      if (at - candidate > kWindow) break;
      size_t n = 0;
      // The match may run on into the bytes at the position itself: in "aaaa", position 1 matches
      // position 0 for 3 bytes at distance 1.
      while (n < kLongestMatch && at + n < text_.size() &&
             text_[candidate + n] == text_[at + n]) {
        ++n;
      }
      if (n > best.length) best = {at - candidate, n};
      candidate = previous_[candidate];
    }
    // Different byte triples can share a hash, so a candidate may agree in fewer than three bytes,
    // a length no code can hold.
    if (best.length < kShortestMatch) return Match{};
    return best;
  }

  // Positions must go in once each and in ascending order, since longest stops at the first one
  // outside the window. Inserting one twice in a row would link it to itself.
  void insert(size_t at) {
    if (at + kShortestMatch > text_.size()) return;
    const size_t h = hashAt(at);
    previous_[at] = head_[h];
    head_[h] = at;
  }

 private:
  static constexpr size_t kNone = SIZE_MAX;
  static constexpr int kHashBits = 14;
  static constexpr size_t kHashSize = size_t{1} << kHashBits;

  size_t hashAt(size_t at) const {
    const uint32_t v = (uint32_t{text_[at]} << 16) |
                       (uint32_t{text_[at + 1]} << 8) | text_[at + 2];
    // The top 14 bits of the 32-bit product give an index below kHashSize.
    return (v * 2654435761u) >> (32 - kHashBits);
  }

  const Bytes& text_;
  std::vector<size_t> previous_;
  std::vector<size_t> head_;
};

}  // namespace

Bytes docHeader(uint16_t compressionType, uint32_t textLength,
                uint16_t textRecords, uint16_t recordSize) {
  Bytes b;
  appendBE16(b, compressionType);
  appendBE16(b, 0);
  appendBE32(b, textLength);
  appendBE16(b, textRecords);
  appendBE16(b, recordSize);
  appendBE32(b, 0);
  return b;
}

Bytes backReference(uint32_t distance, uint32_t length) {
  Bytes b;
  // Distance 3 and length 6 give 0x8000 | 24 | 3 = 0x801B. A distance over 2047 would spill into
  // the marker bits, a length over 10 into the distance.
  appendBE16(b, static_cast<uint16_t>(0x8000 | (distance << 3) | (length - 3)));
  return b;
}

// Greedy: the longest match at the current position wins over the other codes, with no look ahead
// for a better one.
Bytes compressDoc(const Bytes& text) {
  Bytes out;
  MatchFinder finder(text);
  size_t i = 0;
  while (i < text.size()) {
    const Match m = finder.longest(i);
    size_t used = 1;
    if (m.length > 0) {
      const Bytes code = backReference(static_cast<uint32_t>(m.distance),
                                       static_cast<uint32_t>(m.length));
      out.insert(out.end(), code.begin(), code.end());
      used = m.length;
    } else if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] >= 0x40 &&
               text[i + 1] <= 0x7F) {
      // A letter of 0x40 or more gives a code from 0xC0 up, clear of the back-references at
      // 0x80-0xBF: a space and 'A' become 0xC1.
      out.push_back(static_cast<uint8_t>(text[i + 1] | 0x80));
      used = 2;
    } else if (isLiteral(text[i])) {
      out.push_back(text[i]);
    } else {
      // The byte at i is no literal here, so the run holds at least one byte and the outer loop
      // advances.
      used = 0;
      while (i + used < text.size() && used < kLongestRun &&
             !isLiteral(text[i + used])) {
        ++used;
      }
      out.push_back(static_cast<uint8_t>(used));
      out.insert(out.end(), text.begin() + i, text.begin() + i + used);
    }
    // Bytes inside a match are inserted too, so later matches can start in the middle of it.
    for (size_t k = 0; k < used; ++k) finder.insert(i + k);
    i += used;
  }
  return out;
}

PdbFixture docFixture(const std::string& name) {
  PdbFixture db;
  db.name = name;
  db.type = "TEXt";
  db.creator = "REAd";
  return db;
}

PdbFixture docWith(uint16_t compressionType, const std::vector<Bytes>& records,
                   const std::string& name) {
  PdbFixture db = docFixture(name);
  db.addRecord(docHeader(compressionType));
  for (const Bytes& r : records) db.addRecord(r);
  return db;
}

PdbFixture docBook(const std::string& name, const Bytes& text,
                   uint16_t compressionType, size_t recordSize) {
  PdbFixture db = docFixture(name);
  // Rounds up, so 250 bytes in records of 100 make 3; an empty text makes none. recordSize must
  // not be 0.
  const size_t records = (text.size() + recordSize - 1) / recordSize;
  db.addRecord(docHeader(compressionType, static_cast<uint32_t>(text.size()),
                         static_cast<uint16_t>(records),
                         static_cast<uint16_t>(recordSize)));
  for (size_t start = 0; start < text.size(); start += recordSize) {
    const size_t end = std::min(text.size(), start + recordSize);
    const Bytes piece(text.begin() + start, text.begin() + end);
    db.addRecord(compressionType == kDocCompressed ? compressDoc(piece)
                                                   : piece);
  }
  return db;
}

// Adds whole paragraphs until n bytes are reached, then cuts, so the end may fall inside a word. A
// smaller n gives the start of the same text.
Bytes sampleProse(size_t n, uint32_t seed) {
  // Half the words of English prose are a few short ones; the rest come from
  // a vocabulary of thousands, most of them rare.
  static const char* const kCommonWords[] = {
      "the",  "of",   "and",  "to",   "a",    "in",    "that",  "it",
      "was",  "he",   "for",  "on",   "with", "as",    "his",   "at",
      "by",   "had",  "not",  "but",  "from", "she",   "which", "you",
      "they", "were", "her",  "all",  "one",  "would", "there", "their",
      "we",   "been", "have", "so",   "if",   "when",  "no",    "an",
      "said", "more", "what", "out",  "up",   "into",  "could", "them",
      "some", "time", "only", "then", "very", "upon",  "about", "now",
  };
  static const char* const kSyllables[] = {
      "ar", "be",  "con", "de",  "en",  "ter", "ing", "tion", "al",  "re",
      "ly", "mo",  "ni",  "ous", "per", "ra",  "si",  "ment", "ca",  "ful",
      "gh", "ver", "un",  "ble", "o",   "pro", "man", "ed",   "est", "th",
  };
  constexpr size_t kCommonCount = sizeof kCommonWords / sizeof kCommonWords[0];
  constexpr size_t kSyllableCount = sizeof kSyllables / sizeof kSyllables[0];
  constexpr uint32_t kVocabulary = 20000;

  // The added constant keeps seed 0 from giving state 0, which the shifts below would never leave.
  uint32_t state = seed * 2654435761u + 12345u;
  // Each call advances the shared state, so adding or reordering calls changes the text that a
  // seed gives.
  auto next = [&state]() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  // The word of rank r: two to four syllables chosen by a hash of r.
  auto rareWord = [&](uint32_t rank) {
    uint32_t h = (rank + 1) * 2246822519u;
    std::string w;
    // h >> 30 is 0 to 3 and 3 wraps to 0, so two syllables are the likeliest.
    const uint32_t syllables = 2 + (h >> 30) % 3;
    for (uint32_t k = 0; k < syllables; ++k) {
      w += kSyllables[(h >> 8) % kSyllableCount];
      h = h * 1103515245u + 12345u;
    }
    return w;
  };
  auto word = [&]() {
    const uint32_t r = next();
    if (r % 2 == 0) return std::string(kCommonWords[(r >> 8) % kCommonCount]);
    // The product of two uniform ranks makes low ranks far more likely.
    const uint32_t rank =
        ((r >> 4) % kVocabulary) * ((r >> 18) % kVocabulary) / kVocabulary;
    return rareWord(rank);
  };

  std::string text;
  while (text.size() < n) {
    const uint32_t sentences = 2 + next() % 6;
    for (uint32_t s = 0; s < sentences; ++s) {
      std::string sentence = word();
      sentence[0] = static_cast<char>(toupper(sentence[0]));
      const uint32_t words = 4 + next() % 14;
      for (uint32_t w = 1; w < words; ++w) {
        sentence += next() % 9 == 0 ? ", " : " ";
        sentence += word();
      }
      sentence += next() % 7 == 0 ? "? " : ". ";
      text += sentence;
    }
    // Replaces the space behind the last sentence.
    text.back() = '\n';
  }
  text.resize(n);
  return bytesOf(text);
}
