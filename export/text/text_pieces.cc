#include "export/text/text_pieces.h"

void TextPieces::decode(const uint8_t* bytes, size_t length,
                        std::string* utf8) {
  utf8->clear();
  if (!pending_.empty()) {
    // The cut character's bytes go in front of this piece. Its length is
    // that of a character, a few bytes, however long the piece.
    pending_.append(reinterpret_cast<const char*>(bytes), length);
    const std::string joined = pending_;
    const size_t taken = decoder_.appendUtf8Prefix(
        reinterpret_cast<const uint8_t*>(joined.data()), joined.size(), utf8);
    pending_ = joined.substr(taken);
    return;
  }
  const size_t taken = decoder_.appendUtf8Prefix(bytes, length, utf8);
  pending_.assign(reinterpret_cast<const char*>(bytes + taken), length - taken);
}

void TextPieces::finish(std::string* utf8) {
  utf8->clear();
  decoder_.appendUtf8(reinterpret_cast<const uint8_t*>(pending_.data()),
                      pending_.size(), utf8);
  pending_.clear();
}
