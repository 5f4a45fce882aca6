// Writing a text that lies inside a record or an AppInfo buffer: by its
// length or up to its NUL inside the record, never by looking for a NUL past
// the record's end.
#ifndef QUORVEX_CONVERT_TEXT_WRITER_H_
#define QUORVEX_CONVERT_TEXT_WRITER_H_

#include <cstddef>
#include <cstdint>

#include "output/reserved_line.h"
#include "pdb/word_scan.h"
#include "records/record_cursor.h"

// Writes the text's bytes exactly as they are.
void writeText(const RecordText& text);

namespace text_writer_detail {

// Where an escaped copy stopped reading, and the end of what it wrote.
struct EscapedCopy {
  const uint8_t* stop;
  uint8_t* end;
};

// Copies the bytes from `from` on to `to`, each line feed as the two
// characters backslash and n and, with kBarForByteOne, each byte 0x01 as
// "|", up to end or, with kStopAtNul, up to the first NUL before it. Reads
// nothing at or past end; writes at most twice the bytes it copies, plus up
// to kWordBytes bytes past the last it writes.
template <bool kBarForByteOne, bool kStopAtNul>
EscapedCopy copyEscaped(const uint8_t* from, const uint8_t* end, uint8_t* to) {
  constexpr uint8_t kLineFeed = '\n';
  constexpr uint8_t kByteOne = 0x01;
  while (from != end) {
    if (static_cast<size_t>(end - from) >= kWordBytes) {
      // Up to the first byte that needs a look, eight bytes at a time.
      const uint64_t word = loadWord(from);
      uint64_t marks = bytesEqual(word, kLineFeed);
      if (kBarForByteOne) marks |= bytesEqual(word, kByteOne);
      if (kStopAtNul) marks |= bytesEqual(word, 0);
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
    if (kStopAtNul && byte == 0) break;
    ++from;
    if (byte == kLineFeed) {
      *to++ = '\\';
      *to++ = 'n';
    } else if (kBarForByteOne && byte == kByteOne) {
      *to++ = '|';
    } else {
      *to++ = byte;
    }
  }
  return EscapedCopy{from, to};
}

}  // namespace text_writer_detail

// Writes the text into the line with each line feed as the two characters
// backslash and n, as the notes of Datebook lines need; every other byte
// goes out as it is. Nothing is written unless the line's room holds twice
// the text and kWordBytes more.
inline void writeEscapedText(ReservedLine& line, const RecordText& text) {
  if (2 * size_t{text.length} + kWordBytes > line.room()) return;
  uint8_t* const start = line.position();
  const text_writer_detail::EscapedCopy copy =
      text_writer_detail::copyEscaped<false, false>(
          text.bytes, text.bytes + text.length, start);
  line.skip(static_cast<size_t>(copy.end - start));
}

// Writes the text at the cursor, up to the next NUL or the record's end, at
// `to` as writeEscapedText does, with each byte 0x01 also as "|", as the
// fields of Address lines need; returns the end of what it wrote, and the
// cursor moves past the text and its NUL. The text is read once, for its end
// and its bytes together. The caller has made room at `to` for twice the
// rest of the record and kWordBytes more.
inline uint8_t* writeEscapedField(uint8_t* to, RecordCursor* cursor) {
  const uint8_t* const from = cursor->position();
  const uint32_t remaining = cursor->remaining();
  const text_writer_detail::EscapedCopy copy =
      text_writer_detail::copyEscaped<true, true>(from, from + remaining, to);
  const uint32_t read = static_cast<uint32_t>(copy.stop - from);
  cursor->skip(read < remaining ? read + 1 : read);
  return copy.end;
}

#endif  // QUORVEX_CONVERT_TEXT_WRITER_H_
