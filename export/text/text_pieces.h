// A text that arrives in pieces (the records of a Doc book) decoded to
// UTF-8 piece by piece: a multi-byte character cut by the end of one piece
// is joined with the rest of it at the start of the next.
#ifndef QUORVEX_EXPORT_TEXT_TEXT_PIECES_H_
#define QUORVEX_EXPORT_TEXT_TEXT_PIECES_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "charset/text_decoder.h"

class TextPieces {
 public:
  explicit TextPieces(const TextDecoder& decoder) : decoder_(decoder) {}

  // Sets *utf8 to the UTF-8 form of the piece as far as it goes.
  void decode(const uint8_t* bytes, size_t length, std::string* utf8);
  // Sets *utf8 to what is left at the end of the text (a cut character,
  // as U+FFFD), or empties it.
  void finish(std::string* utf8);

 private:
  const TextDecoder& decoder_;
  std::string pending_;  // the bytes of a character cut by the last piece
};

#endif  // QUORVEX_EXPORT_TEXT_TEXT_PIECES_H_
