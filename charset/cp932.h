// Code page 932 from our own tables, the same on every platform.
#ifndef QUORVEX_CHARSET_CP932_H_
#define QUORVEX_CHARSET_CP932_H_

#include "charset/text_decoder.h"

// A byte that is no character, a lead byte whose trail byte makes no pair
// with it, and a lead byte at the end of the text each become one U+FFFD;
// a trail byte that made no pair is read again as a byte of its own.
class Cp932Decoder : public TextDecoder {
 public:
  void appendUtf8(const uint8_t* bytes, size_t length,
                  std::string* out) const override;
  size_t appendUtf8Prefix(const uint8_t* bytes, size_t length,
                          std::string* out) const override;

 private:
  size_t convert(const uint8_t* bytes, size_t length, bool keepCut,
                 std::string* out) const;
};

#endif  // QUORVEX_CHARSET_CP932_H_
