// Strict checks of what quorvex-export writes, for the fuzzer: JSON text
// (RFC 8259) in UTF-8, one or more documents one after another, and plain
// UTF-8.
#ifndef QUORVEX_FUZZ_JSON_CHECK_H_
#define QUORVEX_FUZZ_JSON_CHECK_H_

#include <string>

// True when text is a sequence of valid JSON documents in valid UTF-8;
// otherwise false, with *why saying what is wrong and where.
bool isValidJson(const std::string& text, std::string* why);

// True when text is valid UTF-8 (shortest forms, no surrogates).
bool isValidUtf8(const std::string& text, std::string* why);

#endif  // QUORVEX_FUZZ_JSON_CHECK_H_
