// Doc text as it is printed: every byte but NULs and carriage returns, a
// line feed going out as the one byte it is.
#ifndef QUORVEX_CONVERT_DOC_TEXT_H_
#define QUORVEX_CONVERT_DOC_TEXT_H_

#include <cstddef>
#include <cstdint>

// Moves the n bytes of text together over the NULs and carriage returns
// among them; returns how many bytes are left.
size_t dropNulsAndReturns(uint8_t* text, size_t n);

#endif  // QUORVEX_CONVERT_DOC_TEXT_H_
