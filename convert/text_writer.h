// Writing a text that lies inside a record or an AppInfo buffer: by its
// length, never by looking for a NUL past its end.
#ifndef QUORVEX_CONVERT_TEXT_WRITER_H_
#define QUORVEX_CONVERT_TEXT_WRITER_H_

#include "output/reserved_line.h"
#include "pdb/word_scan.h"
#include "records/record_cursor.h"

// Writes the text's bytes exactly as they are.
void writeText(const RecordText& text);

// Writes the text into the line with each line feed as the two characters
// backslash and n, as the quoted fields of Datebook and Address lines need;
// with barForByteOne, each byte 0x01 also becomes "|". Every other byte goes
// out as it is. The line's room holds twice the text and kWordBytes more.
// The text lies in a record that ends at recordEnd: the bytes up to there
// may be read, eight at a time, though only the text's own are written.
inline void writeEscapedText(ReservedLine& line, const RecordText& text,
                             bool barForByteOne, const uint8_t* recordEnd) {
  constexpr uint8_t kLineFeed = '\n';
  constexpr uint8_t kByteOne = 0x01;
  constexpr uint8_t kBackslash = '\\';
  constexpr uint8_t kLetterN = 'n';
  constexpr uint8_t kBar = '|';
  if (2 * size_t{text.length} + kWordBytes > line.room()) return;
  const uint8_t* from = text.bytes;
  const uint8_t* const end = from + text.length;
  uint8_t* const start = line.position();
  uint8_t* to = start;
  while (from != end) {
    const size_t left = static_cast<size_t>(end - from);
    if (static_cast<size_t>(recordEnd - from) >= kWordBytes) {
      // Up to the first byte to escape, eight bytes at a time.
      const uint64_t word = loadWord(from);
      uint64_t marks = bytesEqual(word, kLineFeed);
      if (barForByteOne) marks |= bytesEqual(word, kByteOne);
      marks = marksBelow(marks, left);
      const size_t plain = marks == 0 ? (left < kWordBytes ? left : kWordBytes)
                                      : firstMarkedByte(marks);
      storeWord(to, word);
      to += plain;
      from += plain;
      if (marks == 0) continue;
    }
    const uint8_t byte = *from++;
    if (byte == kLineFeed) {
      *to++ = kBackslash;
      *to++ = kLetterN;
    } else if (byte == kByteOne && barForByteOne) {
      *to++ = kBar;
    } else {
      *to++ = byte;
    }
  }
  line.skip(static_cast<size_t>(to - start));
}

#endif  // QUORVEX_CONVERT_TEXT_WRITER_H_
