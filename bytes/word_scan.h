// Looking for given byte values eight bytes at a time: the bytes of a word
// are taken first byte lowest, whatever the host's byte order, so that the
// lowest marked byte is the first match.
#ifndef QUORVEX_BYTES_WORD_SCAN_H_
#define QUORVEX_BYTES_WORD_SCAN_H_

#include <cstddef>
#include <cstdint>

constexpr size_t kWordBytes = 8;

// The eight bytes at p, p[0] in the lowest byte.
inline uint64_t loadWord(const uint8_t* p) {
  uint64_t v = 0;
  for (size_t k = 0; k < kWordBytes; ++k) v |= uint64_t{p[k]} << (8 * k);
  return v;
}

inline void storeWord(uint8_t* p, uint64_t v) {
  for (size_t k = 0; k < kWordBytes; ++k)
    p[k] = static_cast<uint8_t>(v >> (8 * k));
}

// The top bit of each byte of word that equals value, and of no byte before
// the first that does; bytes after the first may be marked wrongly, so only
// the lowest mark counts.
inline uint64_t bytesEqual(uint64_t word, uint8_t value) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kTops = 0x8080808080808080ull;
  const uint64_t x = word ^ (kOnes * value);
  return (x - kOnes) & ~x & kTops;
}

// The index of the byte of the lowest mark; marks is not 0.
inline size_t firstMarkedByte(uint64_t marks) {
#if defined(__GNUC__)
  return static_cast<size_t>(__builtin_ctzll(marks)) / 8;
#else
  size_t k = 0;
  while ((marks & 0x80) == 0) {
    marks >>= 8;
    ++k;
  }
  return k;
#endif
}

// The marks of the first n bytes only, n at most eight.
inline uint64_t marksBelow(uint64_t marks, size_t n) {
  return n >= kWordBytes ? marks : marks & ((uint64_t{1} << (8 * n)) - 1);
}

#endif  // QUORVEX_BYTES_WORD_SCAN_H_
