// Appending code points as UTF-8.
#ifndef QUORVEX_CHARSET_UTF8_H_
#define QUORVEX_CHARSET_UTF8_H_

#include <cstdint>
#include <string>

constexpr uint32_t kReplacementCharacter = 0xFFFD;

// Appends the UTF-8 form of a code point; surrogates and values past
// U+10FFFF become U+FFFD.
void appendCodePoint(uint32_t codePoint, std::string* out);

#endif  // QUORVEX_CHARSET_UTF8_H_
