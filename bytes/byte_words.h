// Tests of eight text bytes at once: each says whether any byte of the word
// is of a kind, exactly, but not which. They treat every byte alike, so the
// word may be read in the host's byte order, in one move.
#ifndef QUORVEX_BYTES_BYTE_WORDS_H_
#define QUORVEX_BYTES_BYTE_WORDS_H_

#include <cstdint>
#include <cstring>

#include "bytes/word_scan.h"

constexpr uint64_t kByteOnes = 0x0101010101010101ull;
constexpr uint64_t kByteTops = 0x8080808080808080ull;

inline uint64_t hostWordAt(const void* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// Whether any byte is below n, n at most 0x80. A byte below n borrows into
// its top bit; one from n on borrows nothing, so no byte below the first
// such byte is changed by a borrow from below.
inline bool anyByteBelow(uint64_t word, uint8_t n) {
  return ((word - kByteOnes * n) & ~word & kByteTops) != 0;
}

inline bool anyByteIs(uint64_t word, uint8_t value) {
  return bytesEqual(word, value) != 0;
}

// Whether any byte is 0x80 or above.
inline bool anyTopBit(uint64_t word) { return (word & kByteTops) != 0; }

// Whether any byte lies in [low, high), for a word without top bits
// (low and high at most 0x80): adding 0x80 - low sets a byte's top bit
// when it is low or more, and carries into no neighbour.
inline bool anyByteInRange(uint64_t word, uint8_t low, uint8_t high) {
  const uint64_t fromLow = word + kByteOnes * (0x80 - low);
  const uint64_t fromHigh = word + kByteOnes * (0x80 - high);
  return (fromLow & ~fromHigh & kByteTops) != 0;
}

#endif  // QUORVEX_BYTES_BYTE_WORDS_H_
