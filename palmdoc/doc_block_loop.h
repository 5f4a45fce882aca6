// The loop that expands PalmDoc codes a block of 64 source bytes at a time.
// Only the decoder's builds of it include this file: each compiles it with
// the instructions its processors have (plain, SSE2, AVX2), so everything
// here has internal linkage and no build shares another's code.
//
// For each block, what every one of its bytes would mean as the start of a
// code is worked out for all 64 at once: a literal or space pair as the
// bytes it writes, a back-reference as minus its distance, and every code's
// length. The loop over the code starts then decodes nothing itself. Each
// code is one store of its literal bytes and one move of kMove bytes: from
// the text behind for a back-reference, and from where it stands for the
// others, which reads back the literal bytes just stored. Its length says
// how many of the bytes stay; the next code writes over the rest.
#ifndef QUORVEX_PALMDOC_DOC_BLOCK_LOOP_H_
#define QUORVEX_PALMDOC_DOC_BLOCK_LOOP_H_

#include <cstdint>
#include <cstring>

#include "palmdoc/doc_code_block.h"
#include "palmdoc/doc_code_step.h"

#if defined(__AVX2__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

// What every byte of a block would mean as a code start.
struct DocCodeFields {
  // Each byte's literal bytes as a pair: a space pair's two, a literal and
  // a byte its length leaves out, or for a back-reference two bytes its
  // move writes over. Four bytes are read from each pair.
  uint8_t literal[2 * kCodeBlockSize + 2];
  int16_t back[kCodeBlockSize];  // minus the distance; 0 for the others
  uint8_t length[kCodeBlockSize];
  uint64_t referenceFirst;  // the bytes 0x80-0xBF
  uint64_t runCodes;        // the bytes 0x01-0x08
  // Back-references closer than one move, or that may reach in front of
  // the text: farther back than the text written before the block and the
  // source bytes of the block in front of them, since before a run no code
  // writes fewer bytes than it takes. The loop takes these one at a time.
  uint64_t slow;
};

static inline void finishDocCodeFields(uint64_t referenceFirst,
                                       uint64_t runCodes, uint64_t slow,
                                       DocCodeFields* f) {
  f->literal[2 * kCodeBlockSize] = 0;
  f->literal[2 * kCodeBlockSize + 1] = 0;
  f->referenceFirst = referenceFirst;
  f->runCodes = runCodes;
  f->slow = slow;
}

// Reads the 65 bytes from block, a byte at a time: what the vector builds
// do, and what they are checked against.
static inline void fillDocCodeFieldsPlain(const uint8_t* block,
                                          uint32_t written, DocCodeFields* f) {
  uint64_t referenceFirst = 0;
  uint64_t runCodes = 0;
  uint64_t slow = 0;
  for (uint32_t i = 0; i < kCodeBlockSize; ++i) {
    const uint8_t x = block[i];
    const bool reference = x >= kBackReferenceFirst && x < kSpacePairFirst;
    const bool spacePair = x >= kSpacePairFirst;
    const uint32_t distance =
        (((uint32_t{x} << 8) | block[i + 1]) & kBackReferenceBits) >>
        kDistanceShift;
    f->literal[2 * i] = spacePair ? kSpace : x;
    f->literal[2 * i + 1] = x & kSpacePairCharMask;
    f->back[i] = static_cast<int16_t>(reference ? -int32_t(distance) : 0);
    f->length[i] = static_cast<uint8_t>(
        reference   ? (block[i + 1] & kLengthMask) + kShortestReference
        : spacePair ? 2
                    : 1);
    referenceFirst |= uint64_t{reference} << i;
    runCodes |= uint64_t{x >= kRunFirst && x <= kRunLast} << i;
    slow |= uint64_t{reference && (distance < kMove || distance > written + i)}
            << i;
  }
  finishDocCodeFields(referenceFirst, runCodes, slow, f);
}

#if defined(__AVX2__)
// Keeps the compiler from building v again from registers for every block,
// which costs more than reading it back where it is kept.
static inline __m256i opaque(__m256i v) {
  __asm__("" : "+x"(v));
  return v;
}

// Reads the 65 bytes from block.
static inline void fillDocCodeFields(const uint8_t* block, uint32_t written,
                                     DocCodeFields* f) {
  const __m256i kindBits = opaque(_mm256_set1_epi8(static_cast<char>(0xC0)));
  const __m256i referenceKind =
      opaque(_mm256_set1_epi8(static_cast<char>(0x80)));
  const __m256i lengthBits = opaque(_mm256_set1_epi8(kLengthMask));
  const __m256i shortest = opaque(_mm256_set1_epi8(kShortestReference));
  const __m256i one = opaque(_mm256_set1_epi8(1));
  const __m256i space = opaque(_mm256_set1_epi8(kSpace));
  const __m256i charMask = opaque(_mm256_set1_epi8(kSpacePairCharMask));
  // As signed bytes, adding 0x7F moves 0x01-0x08 to -128..-121 and
  // nothing else there.
  const __m256i runShift = opaque(_mm256_set1_epi8(0x7F));
  const __m256i runAbove = opaque(_mm256_set1_epi8(-120));
  // A distance is the code byte's low 6 bits times 32 plus the second
  // byte's high 5; multiplying the two, paired, by -1 and -32 and adding
  // gives minus the distance.
  const __m256i farBits = opaque(_mm256_set1_epi8(0x3F));
  const __m256i nearBits = opaque(_mm256_set1_epi8(0x1F));
  const __m256i minusDistance = opaque(_mm256_set1_epi16(-32 * 256 + 0xFF));
  const __m256i zero = _mm256_setzero_si256();
  const __m256i allOnes = _mm256_cmpeq_epi8(zero, zero);
  // Unpacking works within each 16-byte lane: the low unpack holds bytes
  // 0-7 and 16-23 of 32, the high one 8-15 and 24-31.
  const __m256i written16 = _mm256_set1_epi16(static_cast<short>(written));
  const __m256i lowPositions = opaque(_mm256_setr_epi16(
      0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23));
  const __m256i highPositions = opaque(_mm256_setr_epi16(
      8, 9, 10, 11, 12, 13, 14, 15, 24, 25, 26, 27, 28, 29, 30, 31));
  uint64_t referenceFirst = 0;
  uint64_t runCodes = 0;
  uint64_t slow = 0;
  for (uint32_t k = 0; k < kCodeBlockSize; k += 32) {
    const __m256i x =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + k));
    const __m256i y =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + k + 1));
    const __m256i kind = _mm256_and_si256(x, kindBits);
    const __m256i reference = _mm256_cmpeq_epi8(kind, referenceKind);
    const __m256i spacePair = _mm256_cmpeq_epi8(kind, kindBits);
    const __m256i referenceLength =
        _mm256_add_epi8(_mm256_and_si256(y, lengthBits), shortest);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(f->length + k),
                        _mm256_blendv_epi8(_mm256_sub_epi8(one, spacePair),
                                           referenceLength, reference));
    referenceFirst |=
        uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(reference))} << k;
    runCodes |= uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(
                    _mm256_cmpgt_epi8(runAbove, _mm256_add_epi8(x, runShift))))}
                << k;
    // Stores the halves of a low and a high unpack in the order of the
    // bytes they come from.
    auto storeInOrder = [](uint8_t* to, __m256i low, __m256i high) {
      __m128i* const to128 = reinterpret_cast<__m128i*>(to);
      _mm_storeu_si128(to128, _mm256_castsi256_si128(low));
      _mm_storeu_si128(to128 + 1, _mm256_castsi256_si128(high));
      _mm_storeu_si128(to128 + 2, _mm256_extracti128_si256(low, 1));
      _mm_storeu_si128(to128 + 3, _mm256_extracti128_si256(high, 1));
    };
    const __m256i first = _mm256_blendv_epi8(x, space, spacePair);
    const __m256i second = _mm256_and_si256(x, charMask);
    storeInOrder(f->literal + 2 * k, _mm256_unpacklo_epi8(first, second),
                 _mm256_unpackhi_epi8(first, second));
    const __m256i far =
        _mm256_and_si256(_mm256_and_si256(x, farBits), reference);
    const __m256i near = _mm256_and_si256(
        _mm256_and_si256(_mm256_srli_epi16(y, kDistanceShift), nearBits),
        reference);
    const __m256i backLow =
        _mm256_maddubs_epi16(_mm256_unpacklo_epi8(near, far), minusDistance);
    const __m256i backHigh =
        _mm256_maddubs_epi16(_mm256_unpackhi_epi8(near, far), minusDistance);
    storeInOrder(reinterpret_cast<uint8_t*>(f->back + k), backLow, backHigh);
    // Closer than a move: the code byte's low 6 bits are 0 and the second
    // byte is below 0x80. Farther than the text may reach: back below minus
    // the text written before the byte and the bytes before it here.
    const __m256i close = _mm256_and_si256(
        reference, _mm256_and_si256(_mm256_cmpeq_epi8(far, zero),
                                    _mm256_cmpgt_epi8(y, allOnes)));
    const __m256i start =
        _mm256_add_epi16(written16, _mm256_set1_epi16(static_cast<short>(k)));
    const __m256i outside = _mm256_packs_epi16(
        _mm256_cmpgt_epi16(
            _mm256_sub_epi16(zero, _mm256_add_epi16(start, lowPositions)),
            backLow),
        _mm256_cmpgt_epi16(
            _mm256_sub_epi16(zero, _mm256_add_epi16(start, highPositions)),
            backHigh));
    slow |= uint64_t{static_cast<uint32_t>(
                _mm256_movemask_epi8(_mm256_or_si256(close, outside)))}
            << k;
  }
  finishDocCodeFields(referenceFirst, runCodes, slow, f);
}

#elif defined(__SSE2__)

// Reads the 65 bytes from block.
static inline void fillDocCodeFields(const uint8_t* block, uint32_t written,
                                     DocCodeFields* f) {
  const __m128i kindBits = _mm_set1_epi8(static_cast<char>(0xC0));
  const __m128i referenceKind = _mm_set1_epi8(static_cast<char>(0x80));
  const __m128i space = _mm_set1_epi8(kSpace);
  const __m128i charMask = _mm_set1_epi8(kSpacePairCharMask);
  const __m128i lengthBits = _mm_set1_epi8(kLengthMask);
  const __m128i shortest = _mm_set1_epi8(kShortestReference);
  const __m128i one = _mm_set1_epi8(1);
  // As signed bytes, adding 0x7F moves 0x01-0x08 to -128..-121 and
  // nothing else there.
  const __m128i runShift = _mm_set1_epi8(0x7F);
  const __m128i runAbove = _mm_set1_epi8(-120);
  const __m128i distanceBits =
      _mm_set1_epi16(static_cast<short>(kBackReferenceBits & ~kLengthMask));
  const __m128i nearest = _mm_set1_epi16(kMove);
  const __m128i farthestAtStart =
      _mm_add_epi16(_mm_set1_epi16(static_cast<short>(written)),
                    _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7));
  uint64_t referenceFirst = 0;
  uint64_t runCodes = 0;
  uint64_t slow = 0;
  for (uint32_t k = 0; k < kCodeBlockSize; k += 16) {
    const __m128i x =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + k));
    const __m128i y =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + k + 1));
    const __m128i kind = _mm_and_si128(x, kindBits);
    const __m128i reference = _mm_cmpeq_epi8(kind, referenceKind);
    const __m128i spacePair = _mm_cmpeq_epi8(kind, kindBits);
    const __m128i low = _mm_or_si128(_mm_andnot_si128(spacePair, x),
                                     _mm_and_si128(spacePair, space));
    const __m128i high = _mm_and_si128(x, charMask);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(f->literal + 2 * k),
                     _mm_unpacklo_epi8(low, high));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(f->literal + 2 * k + 16),
                     _mm_unpackhi_epi8(low, high));
    const __m128i referenceLength =
        _mm_add_epi8(_mm_and_si128(y, lengthBits), shortest);
    _mm_storeu_si128(
        reinterpret_cast<__m128i*>(f->length + k),
        _mm_or_si128(
            _mm_and_si128(reference, referenceLength),
            _mm_andnot_si128(reference, _mm_sub_epi8(one, spacePair))));
    referenceFirst |=
        uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(reference))} << k;
    runCodes |= uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(
                    _mm_cmpgt_epi8(runAbove, _mm_add_epi8(x, runShift))))}
                << k;
    // The pairs and distances as 16-bit lanes, eight bytes at a time.
    const __m128i pairs[2] = {_mm_unpacklo_epi8(y, x), _mm_unpackhi_epi8(y, x)};
    const __m128i references[2] = {_mm_unpacklo_epi8(reference, reference),
                                   _mm_unpackhi_epi8(reference, reference)};
    __m128i refused[2];
    for (uint32_t h = 0; h < 2; ++h) {
      const __m128i distance =
          _mm_srli_epi16(_mm_and_si128(pairs[h], distanceBits), kDistanceShift);
      _mm_storeu_si128(
          reinterpret_cast<__m128i*>(f->back + k + 8 * h),
          _mm_and_si128(_mm_sub_epi16(_mm_setzero_si128(), distance),
                        references[h]));
      const __m128i farthest = _mm_add_epi16(
          farthestAtStart, _mm_set1_epi16(static_cast<short>(k + 8 * h)));
      refused[h] = _mm_and_si128(
          references[h], _mm_or_si128(_mm_cmpgt_epi16(nearest, distance),
                                      _mm_cmpgt_epi16(distance, farthest)));
    }
    slow |= uint64_t{static_cast<uint32_t>(
                _mm_movemask_epi8(_mm_packs_epi16(refused[0], refused[1])))}
            << k;
  }
  finishDocCodeFields(referenceFirst, runCodes, slow, f);
}

#else

static inline void fillDocCodeFields(const uint8_t* block, uint32_t written,
                                     DocCodeFields* f) {
  fillDocCodeFieldsPlain(block, written, f);
}

#endif

// Stores the code's literal bytes at at, then moves kMove bytes from
// back bytes before at to at: 16 bytes are written before any is read.
static inline void moveCode(uint8_t* at, const uint8_t* literal, int16_t back) {
#if defined(__SSE2__)
  uint32_t pair;
  memcpy(&pair, literal, sizeof pair);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(at),
                   _mm_cvtsi32_si128(static_cast<int>(pair)));
  _mm_storeu_si128(
      reinterpret_cast<__m128i*>(at),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + back)));
#else
  uint8_t move[kMove] = {literal[0], literal[1]};
  memcpy(at, move, kMove);
  memcpy(move, at + back, kMove);
  memcpy(at, move, kMove);
#endif
}

// A back-reference that is whole and reaches no farther than the done
// bytes of text, but was left out of the loop: one closer than a move, or
// one the block could not tell would stay inside the text. Moves it as
// moveCode would; a close one, where the processor can shuffle bytes, as a
// repeat of its distance bytes picked from the 16 bytes behind, so that the
// move reads none of the bytes it writes. False leaves it to expandCode.
static inline bool moveSlowReference(uint8_t* at, const uint8_t* literal,
                                     int16_t back, uint32_t done) {
  const uint32_t distance = static_cast<uint32_t>(-back);
  if (distance >= kMove) {
    moveCode(at, literal, back);
    return true;
  }
#if defined(__AVX2__)
  // Byte i of the move is byte 16 - distance + i % distance of the 16
  // bytes behind; row 0 is never used.
  alignas(16) static const uint8_t kRepeats[kMove][kMove] = {
      {},
      {15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15},
      {14, 15, 14, 15, 14, 15, 14, 15, 14, 15, 14, 15, 14, 15, 14, 15},
      {13, 14, 15, 13, 14, 15, 13, 14, 15, 13, 14, 15, 13, 14, 15, 13},
      {12, 13, 14, 15, 12, 13, 14, 15, 12, 13, 14, 15, 12, 13, 14, 15},
      {11, 12, 13, 14, 15, 11, 12, 13, 14, 15, 11, 12, 13, 14, 15, 11},
      {10, 11, 12, 13, 14, 15, 10, 11, 12, 13, 14, 15, 10, 11, 12, 13},
      {9, 10, 11, 12, 13, 14, 15, 9, 10, 11, 12, 13, 14, 15, 9, 10},
      {8, 9, 10, 11, 12, 13, 14, 15, 8, 9, 10, 11, 12, 13, 14, 15},
      {7, 8, 9, 10, 11, 12, 13, 14, 15, 7, 8, 9, 10, 11, 12, 13},
      {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 6, 7, 8, 9, 10, 11},
      {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 5, 6, 7, 8, 9},
      {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 4, 5, 6, 7},
      {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 3, 4, 5},
      {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 2, 3},
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1},
  };
  if (done < kMove) return false;
  const __m128i behind =
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(at - kMove));
  _mm_storeu_si128(
      reinterpret_cast<__m128i*>(at),
      _mm_shuffle_epi8(behind, _mm_load_si128(reinterpret_cast<const __m128i*>(
                                   kRepeats[distance]))));
  return true;
#else
  (void)done;
  return false;
#endif
}

// Expands whole blocks from src[*in] into dst from *out while kBlockRoom
// bytes of room are left, the last block being a copy of the source's last
// bytes padded with zeros; stops in front of a run code. False on a
// malformed code.
static inline bool expandDocBlocksHere(const uint8_t* src, uint32_t srcLen,
                                       uint32_t* in, uint8_t* dst,
                                       uint32_t limit, uint32_t* out) {
  uint32_t blockIn = *in;
  uint8_t* at = dst + *out;
  DocCodeFields f;
  uint8_t padded[kCodeBlockSize + 1];
  while (blockIn < srcLen &&
         limit - static_cast<uint32_t>(at - dst) >= kBlockRoom) {
    // A block reads one byte past its 64, for a back-reference at its end.
    const uint32_t left = srcLen - blockIn;
    const bool last = left <= kCodeBlockSize;
    const uint8_t* codes = src + blockIn;
    if (last) {
      memset(padded, 0, sizeof padded);
      memcpy(padded, codes, left);
      codes = padded;
    }
    fillDocCodeFields(codes, static_cast<uint32_t>(at - dst), &f);
    const DocCodeBlock block = codeBlockOf(f.referenceFirst, f.runCodes);
    uint64_t starts = block.starts;
    uint64_t slow = f.slow & starts;
    // The codes that only expandCode takes.
    uint64_t stepped = 0;
    if (last) {
      // No code starts in the padding, and the last source byte goes to
      // expandCode, which refuses a back-reference cut there.
      const uint64_t lastByte = uint64_t{1} << (left - 1);
      starts &= lastByte | (lastByte - 1);
      stepped = starts & lastByte;
      slow |= stepped;
    }
    for (;;) {
      // The codes in front of the lowest slow one; all of them when there is
      // none, since then the lowest bit less one is all ones.
      uint64_t fast = starts & ((slow & (0 - slow)) - 1);
      starts ^= fast;
      while (fast != 0) {
        const uint32_t p = static_cast<uint32_t>(__builtin_ctzll(fast));
        fast &= fast - 1;
        moveCode(at, f.literal + 2 * p, f.back[p]);
        at += f.length[p];
      }
      if (slow == 0) break;
      // The lowest code left is the slow one.
      const uint32_t p = static_cast<uint32_t>(__builtin_ctzll(slow));
      slow &= slow - 1;
      starts &= starts - 1;
      const uint32_t distance = static_cast<uint32_t>(-f.back[p]);
      const uint32_t done = static_cast<uint32_t>(at - dst);
      if (((stepped >> p) & 1) == 0 && distance != 0 && distance <= done &&
          moveSlowReference(at, f.literal + 2 * p, f.back[p], done)) {
        at += f.length[p];
        continue;
      }
      uint32_t codeIn = blockIn + p;
      uint32_t codeOut = done;
      if (!expandCode(src, srcLen, dst, limit, &codeIn, &codeOut)) {
        return false;
      }
      at = dst + codeOut;
    }
    blockIn += block.end < left ? block.end : left;
    if (block.stopsAtRun) break;
  }
  *in = blockIn;
  *out = static_cast<uint32_t>(at - dst);
  return true;
}

#endif  // QUORVEX_PALMDOC_DOC_BLOCK_LOOP_H_
