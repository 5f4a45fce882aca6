// Writing a text that lies inside a record or an AppInfo buffer: by its
// length or up to its NUL inside the record, never by looking for a NUL past
// the record's end.
#ifndef QUORVEX_CONVERT_TEXT_WRITER_H_
#define QUORVEX_CONVERT_TEXT_WRITER_H_

#include <cstddef>
#include <cstdint>

#include "bytes/word_scan.h"
#include "records/record_cursor.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Writes the text's bytes exactly as they are.
void writeText(const RecordText& text);

// What a text in a quoted field of a line becomes: each line feed the two
// characters backslash and n (the notes of Datebook lines), and each byte
// 0x01 also "|" (the fields of Address lines); every other byte goes out as
// it is.
enum class Escapes : uint8_t { kNone, kLineFeeds, kLineFeedsAndByteOne };

// The bytes a copy may store past the last byte it writes.
constexpr size_t kTextCopySlack = 16;

namespace text_writer_detail {

// Where a copy stopped reading, and the end of what it wrote.
struct TextCopy {
  const uint8_t* stop;
  uint8_t* end;
};

constexpr uint8_t kLineFeed = '\n';
constexpr uint8_t kByteOne = 0x01;

#if defined(__SSE2__)
constexpr size_t kBlockBytes = 16;
static_assert(kBlockBytes <= kTextCopySlack, "a block past the last byte");

// Stores the sixteen bytes at from at to, as they are; returns a bit for
// each of them that needs a look, the first byte's lowest.
template <Escapes kEscapes>
uint32_t copyBlock(const uint8_t* from, uint8_t* to) {
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  __m128i marks = _mm_cmpeq_epi8(block, _mm_setzero_si128());
  if (kEscapes != Escapes::kNone) {
    marks =
        _mm_or_si128(marks, _mm_cmpeq_epi8(block, _mm_set1_epi8(kLineFeed)));
  }
  if (kEscapes == Escapes::kLineFeedsAndByteOne) {
    marks = _mm_or_si128(marks, _mm_cmpeq_epi8(block, _mm_set1_epi8(kByteOne)));
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), block);
  return static_cast<uint32_t>(_mm_movemask_epi8(marks));
}
#endif

// Copies the bytes from `from` on to `to`, escaped, up to end or to the
// first NUL before it. Reads nothing at or past end; writes at most twice the
// bytes it copies, plus up to kTextCopySlack bytes past the last it writes.
template <Escapes kEscapes>
TextCopy copyText(const uint8_t* from, const uint8_t* end, uint8_t* to) {
  constexpr bool kLineFeeds = kEscapes != Escapes::kNone;
  constexpr bool kByteOnes = kEscapes == Escapes::kLineFeedsAndByteOne;
  while (from != end) {
#if defined(__SSE2__)
    // Up to the first byte that needs a look, sixteen bytes at a time.
    if (static_cast<size_t>(end - from) >= kBlockBytes) {
      const uint32_t marks = copyBlock<kEscapes>(from, to);
      if (marks == 0) {
        from += kBlockBytes;
        to += kBlockBytes;
        continue;
      }
      const size_t plain = static_cast<size_t>(__builtin_ctz(marks));
      from += plain;
      to += plain;
    } else
#endif
        if (static_cast<size_t>(end - from) >= kWordBytes) {
      // Up to the first byte that needs a look, eight bytes at a time.
      const uint64_t word = loadWord(from);
      uint64_t marks = bytesEqual(word, 0);
      if (kLineFeeds) marks |= bytesEqual(word, kLineFeed);
      if (kByteOnes) marks |= bytesEqual(word, kByteOne);
      storeWord(to, word);
      if (marks == 0) {
        from += kWordBytes;
        to += kWordBytes;
        continue;
      }
      const size_t plain = firstMarkedByte(marks);
      from += plain;
      to += plain;
    }
    const uint8_t byte = *from;
    if (byte == 0) break;
    ++from;
    if (kLineFeeds && byte == kLineFeed) {
      *to++ = '\\';
      *to++ = 'n';
    } else if (kByteOnes && byte == kByteOne) {
      *to++ = '|';
    } else {
      *to++ = byte;
    }
  }
  return TextCopy{from, to};
}

}  // namespace text_writer_detail

// Writes the text at the cursor, up to the next NUL or the record's end, at
// `to`, escaped; returns the end of what it wrote, and the cursor moves past
// the text and its NUL. The text is read once, for its end and its bytes
// together. The caller has made room at `to` for twice the rest of the
// record and kTextCopySlack more.
template <Escapes kEscapes>
uint8_t* writeTextAt(uint8_t* to, RecordCursor* cursor) {
  const uint8_t* const from = cursor->position();
  const uint32_t remaining = cursor->remaining();
  const text_writer_detail::TextCopy copy =
      text_writer_detail::copyText<kEscapes>(from, from + remaining, to);
  const uint32_t read = static_cast<uint32_t>(copy.stop - from);
  cursor->skip(read < remaining ? read + 1 : read);
  return copy.end;
}

#endif  // QUORVEX_CONVERT_TEXT_WRITER_H_
