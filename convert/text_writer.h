// Writing a text that lies inside a record or an AppInfo buffer: by its
// length, never by looking for a NUL past its end.
#ifndef QUORVEX_CONVERT_TEXT_WRITER_H_
#define QUORVEX_CONVERT_TEXT_WRITER_H_

#include "records/record_cursor.h"

// Writes the text's bytes exactly as they are.
void writeText(const RecordText& text);

// Writes the text with each line feed as the two characters backslash and
// n, as the quoted fields of Datebook and Address lines need; with
// barForByteOne, each byte 0x01 also becomes "|". Every other byte goes out
// as it is.
void writeEscapedText(const RecordText& text, bool barForByteOne);

#endif  // QUORVEX_CONVERT_TEXT_WRITER_H_
