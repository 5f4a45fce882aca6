// The PalmDoc block loop, with SSE2: for each block of 64 source bytes,
// what every one of its bytes would mean as the start of a code is worked
// out for all 64 at once: a literal or space pair as the bytes it writes, a
// back-reference as minus its distance, and every code's length. The loop
// over the code starts then decodes nothing itself. Each code is one store
// of its literal bytes and one move of kMove bytes: from the text behind for
// a back-reference, and from where it stands for the others, which reads
// back the literal bytes just stored. Its length says how many of the bytes
// stay; the next code writes over the rest. A run is one such code too: its
// bytes are stored from the source where they stand. The code starts after
// a run are found again from the block's byte classes, before the loop, so
// that a run costs the loop no more than any other code.
#include "palmdoc/doc_decoders.h"

#if defined(QUORVEX_DOC_BLOCK_LOOP)

#include <emmintrin.h>

#include <cstddef>
#include <cstring>

#include "palmdoc/doc_code_block.h"
#include "palmdoc/doc_code_step.h"

namespace {

// The bytes a block reads: its 64, the second byte of a back-reference
// at its end and the bytes of a run at its end.
constexpr uint32_t kBlockReach = kCodeBlockSize + kRunLast;
// The room a block needs for its moves: at most one back-reference per two
// of its bytes, and the last move's bytes behind its text.
constexpr uint32_t kBlockRoom = kCodeBlockSize / 2 * kLongestReference + kMove;

// What every byte of a block would mean as a code start.
struct DocCodeFields {
  // Each byte's literal bytes as a pair: a space pair's two, a literal and
  // a byte its length leaves out, or for a back-reference two bytes its
  // move writes over. Eight bytes are read from each pair.
  uint8_t literal[2 * kCodeBlockSize + 8];
  int16_t back[kCodeBlockSize];    // minus the distance; 0 for the others
  uint8_t length[kCodeBlockSize];  // a run's is its code byte
  uint64_t referenceFirst;         // the bytes 0x80-0xBF
  uint64_t runCodes;               // the bytes 0x01-0x08
  // Back-references closer than one move, or that may reach in front of
  // the text: farther back than the text written before the block and half
  // the source bytes of the block in front of them, since no code writes
  // fewer bytes than it takes but a run, which writes one less and takes at
  // least two. The loop takes these one at a time.
  uint64_t slow;
};

// Blocks with this many bytes 0x01-0x08 or more, as text of two-byte
// characters or of many bytes from 0x80 up is stored, go faster one code at
// a time: finding the code starts behind each run costs more there than the
// branches on the codes' kinds.
constexpr uint32_t kRunsForSteps = 3;

// Whether the bits of runCodes, one for each byte 0x01-0x08 of a block,
// are at least kRunsForSteps.
bool thickWithRuns(uint64_t runCodes) {
  for (uint32_t k = 1; k < kRunsForSteps; ++k) runCodes &= runCodes - 1;
  return runCodes != 0;
}

// Whether the 64 bytes from block hold at least kRunsForSteps run codes.
bool thickWithRuns(const uint8_t* block) {
  const __m128i runShift = _mm_set1_epi8(0x7F);
  const __m128i runAbove = _mm_set1_epi8(-120);
  uint64_t runCodes = 0;
  for (uint32_t k = 0; k < kCodeBlockSize; k += 16) {
    const __m128i x =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + k));
    runCodes |= uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(
                    _mm_cmpgt_epi8(runAbove, _mm_add_epi8(x, runShift))))}
                << k;
  }
  return thickWithRuns(runCodes);
}

// The farthest a back-reference reaches: its distance has 11 bits.
constexpr uint32_t kFarthestReference = kBackReferenceBits >> kDistanceShift;

// Reads the 65 bytes from block. Behind kFarthestReference bytes of text no
// back-reference can reach in front of it, and only the close ones are slow.
template <bool kNearStart>
void fillDocCodeFields(const uint8_t* block, uint32_t written,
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
  // A distance under a move has its code byte's low 6 bits clear and its
  // second byte below 0x80.
  const __m128i farBits = _mm_set1_epi8(0x3F);
  const __m128i allOnes = _mm_cmpeq_epi8(one, one);
  const __m128i farthestAtStart =
      _mm_add_epi16(_mm_set1_epi16(static_cast<short>(written)),
                    _mm_setr_epi16(0, 0, 1, 1, 2, 2, 3, 3));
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
    const __m128i run = _mm_cmpgt_epi8(runAbove, _mm_add_epi8(x, runShift));
    const __m128i referenceLength =
        _mm_add_epi8(_mm_and_si128(y, lengthBits), shortest);
    const __m128i otherLength = _mm_add_epi8(
        _mm_sub_epi8(one, spacePair), _mm_and_si128(run, _mm_sub_epi8(x, one)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(f->length + k),
                     _mm_or_si128(_mm_and_si128(reference, referenceLength),
                                  _mm_andnot_si128(reference, otherLength)));
    referenceFirst |=
        uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(reference))} << k;
    runCodes |= uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(run))} << k;
    __m128i refused = _mm_and_si128(
        reference, _mm_and_si128(_mm_cmpeq_epi8(_mm_and_si128(x, farBits),
                                                _mm_setzero_si128()),
                                 _mm_cmpgt_epi8(y, allOnes)));
    // The pairs and distances as 16-bit lanes, eight bytes at a time.
    const __m128i pairs[2] = {_mm_unpacklo_epi8(y, x), _mm_unpackhi_epi8(y, x)};
    const __m128i references[2] = {_mm_unpacklo_epi8(reference, reference),
                                   _mm_unpackhi_epi8(reference, reference)};
    __m128i far[2];
    for (uint32_t h = 0; h < 2; ++h) {
      const __m128i distance =
          _mm_srli_epi16(_mm_and_si128(pairs[h], distanceBits), kDistanceShift);
      _mm_storeu_si128(
          reinterpret_cast<__m128i*>(f->back + k + 8 * h),
          _mm_and_si128(_mm_sub_epi16(_mm_setzero_si128(), distance),
                        references[h]));
      if (kNearStart) {
        const __m128i farthest =
            _mm_add_epi16(farthestAtStart,
                          _mm_set1_epi16(static_cast<short>((k + 8 * h) / 2)));
        far[h] =
            _mm_and_si128(references[h], _mm_cmpgt_epi16(distance, farthest));
      }
    }
    if (kNearStart) {
      refused = _mm_or_si128(refused, _mm_packs_epi16(far[0], far[1]));
    }
    slow |= uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(refused))} << k;
  }
  memset(f->literal + 2 * kCodeBlockSize, 0, 8);
  f->referenceFirst = referenceFirst;
  f->runCodes = runCodes;
  f->slow = slow;
}

void fillDocCodeFields(const uint8_t* block, uint32_t written,
                       DocCodeFields* f) {
  if (written >= kFarthestReference) {
    fillDocCodeFields<false>(block, written, f);
  } else {
    fillDocCodeFields<true>(block, written, f);
  }
}

// Stores the 8 bytes from literal at at, then moves kMove bytes from back
// bytes before at to at: 16 bytes are written before any is read.
inline void moveCode(uint8_t* at, const uint8_t* literal, int16_t back) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(at),
                   _mm_loadl_epi64(reinterpret_cast<const __m128i*>(literal)));
  _mm_storeu_si128(
      reinterpret_cast<__m128i*>(at),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + back)));
}

// Moves kMove bytes from back bytes before at to at, as two moves of half
// that, back being at least half a move: each reads only bytes already
// final, the second those the first has just written where back is under a
// move.
inline void moveCloseCode(uint8_t* at, int16_t back) {
  _mm_storel_epi64(
      reinterpret_cast<__m128i*>(at),
      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + back)));
  _mm_storel_epi64(
      reinterpret_cast<__m128i*>(at + kMove / 2),
      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + kMove / 2 + back)));
}

// The code starts of a block with runs, *starts and *runs holding those
// up to the first run: from the end of each run they are found again, up
// to the next, unless a run follows the run at once. Sets *end to where
// the block's last code ends. False when a run reaches past the left bytes
// of the source.
bool findStartsAfterRuns(const uint8_t* codes, uint32_t left,
                         const DocCodeFields& f, uint64_t inSource,
                         uint64_t* starts, uint64_t* runs, uint32_t* end) {
  uint64_t found = *starts;
  uint64_t foundRuns = *runs;
  uint32_t p = lowestBitIndex(foundRuns);
  for (;;) {
    // The starts up to the run's, which the run's bytes end.
    const uint64_t upToRun = (uint64_t{2} << p) - 1;
    found &= upToRun;
    foundRuns &= upToRun;
    const uint32_t after = p + 1 + codes[p];
    if (after > left) return false;
    if (after >= kCodeBlockSize) {
      *end = after;
      break;
    }
    if (codes[after] >= kRunFirst && codes[after] <= kRunLast) {
      found |= uint64_t{1} << after;
      foundRuns |= uint64_t{1} << after;
      p = after;
      continue;
    }
    const uint64_t more =
        codeStartsFrom(f.referenceFirst, after, end) & inSource;
    const uint64_t moreRuns = more & f.runCodes;
    found |= more;
    foundRuns |= moreRuns;
    if (moreRuns == 0) break;
    p = lowestBitIndex(moreRuns);
  }
  *starts = found;
  *runs = foundRuns;
  return true;
}

// Expands whole blocks from src[*in] into dst from *out while kBlockRoom
// bytes of room are left, the last block being a copy of the source's last
// bytes padded with zeros. False on a malformed code.
bool expandDocBlocks(const uint8_t* src, uint32_t srcLen, uint32_t* in,
                     uint8_t* dst, uint32_t limit, uint32_t* out) {
  uint32_t blockIn = *in;
  uint8_t* at = dst + *out;
  DocCodeFields f;
  uint8_t padded[kBlockReach];
  bool thick = false;
  while (blockIn < srcLen &&
         limit - static_cast<uint32_t>(at - dst) >= kBlockRoom) {
    const uint32_t left = srcLen - blockIn;
    const uint8_t* codes = src + blockIn;
    // No code starts in the padding.
    uint64_t inSource = ~uint64_t{0};
    uint64_t lastByte = 0;
    if (left < kBlockReach) {
      memset(padded, 0, sizeof padded);
      memcpy(padded, codes, left);
      codes = padded;
      if (left <= kCodeBlockSize) {
        lastByte = uint64_t{1} << (left - 1);
        inSource = lastByte | (lastByte - 1);
      }
    }
    // Blocks come thick with runs where the block before them did, so only
    // then is the block looked at for its runs.
    if (thick && left >= kBlockReach && thickWithRuns(codes)) {
      uint32_t codeOut = static_cast<uint32_t>(at - dst);
      if (!expandCodes(src, srcLen, blockIn + kCodeBlockSize, dst, limit,
                       &blockIn, &codeOut)) {
        return false;
      }
      at = dst + codeOut;
      continue;
    }
    fillDocCodeFields(codes, static_cast<uint32_t>(at - dst), &f);
    thick = thickWithRuns(f.runCodes);
    uint32_t end;
    uint64_t starts = codeStartsFrom(f.referenceFirst, 0, &end) & inSource;
    uint64_t runs = starts & f.runCodes;
    if (runs != 0 &&
        !findStartsAfterRuns(codes, left, f, inSource, &starts, &runs, &end)) {
      return false;
    }
    // A back-reference at the source's last byte has lost its second byte.
    if ((starts & lastByte & f.referenceFirst) != 0) return false;
    for (;;) {
      const uint64_t stop = starts & f.slow;
      // The codes in front of the lowest slow one; all of them when there
      // is none, since then the lowest bit less one is all ones.
      uint64_t fast = starts & ((stop & (0 - stop)) - 1);
      starts ^= fast;
      if (runs == 0) {
        while (fast != 0) {
          const size_t p = lowestBitIndex(fast);
          fast &= fast - 1;
          moveCode(at, f.literal + 2 * p, f.back[p]);
          at += f.length[p];
        }
      } else {
        while (fast != 0) {
          const uint32_t p = lowestBitIndex(fast);
          fast &= fast - 1;
          // A run's bytes from the source, chosen without a branch.
          const uintptr_t literal =
              reinterpret_cast<uintptr_t>(f.literal + 2 * p);
          const uintptr_t run = reinterpret_cast<uintptr_t>(codes + p + 1);
          const uintptr_t isRun = 0 - ((runs >> p) & 1);
          moveCode(at,
                   reinterpret_cast<const uint8_t*>(literal ^
                                                    ((literal ^ run) & isRun)),
                   f.back[p]);
          at += f.length[p];
        }
      }
      if (stop == 0) break;
      // The lowest code left is the slow back-reference.
      const uint32_t p = lowestBitIndex(stop);
      starts &= starts - 1;
      const uint32_t distance = static_cast<uint32_t>(-f.back[p]);
      const uint32_t done = static_cast<uint32_t>(at - dst);
      if (distance >= kMove / 2 && distance <= done) {
        moveCloseCode(at, f.back[p]);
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
    blockIn += end < left ? end : left;
  }
  *in = blockIn;
  *out = static_cast<uint32_t>(at - dst);
  return true;
}

}  // namespace

int32_t decompressDocByBlocks(const uint8_t* src, uint32_t srcLen, uint8_t* dst,
                              int16_t capacity) {
  const uint32_t limit = docTextLimit(capacity);
  uint32_t in = 0;
  uint32_t out = 0;
  if (!expandDocBlocks(src, srcLen, &in, dst, limit, &out) ||
      !expandCodes(src, srcLen, srcLen, dst, limit, &in, &out)) {
    return -1;
  }
  return static_cast<int32_t>(out);
}

#endif  // QUORVEX_DOC_BLOCK_LOOP
