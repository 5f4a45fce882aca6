// The text of a Doc e-text as it is shown: the NUL bytes and carriage
// returns of its records left out, line feeds kept.
#ifndef QUORVEX_PALMDOC_DOC_TEXT_H_
#define QUORVEX_PALMDOC_DOC_TEXT_H_

#include <cstddef>
#include <cstdint>

// Moves the n bytes of text together over the NULs and carriage returns
// among them; returns how many bytes are left.
size_t dropNulsAndReturns(uint8_t* text, size_t n);

#endif  // QUORVEX_PALMDOC_DOC_TEXT_H_
