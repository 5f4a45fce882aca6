// The end of a text document: everything flushed and no error on the
// stream.
#ifndef QUORVEX_EXPORT_TEXT_TEXT_OUTPUT_H_
#define QUORVEX_EXPORT_TEXT_TEXT_OUTPUT_H_

#include <cstdio>
#include <string>

// False, with *error saying why, when the stream could not take it all.
bool finishText(std::FILE* out, std::string* error);

inline void writeString(std::FILE* out, const std::string& s) {
  std::fwrite(s.data(), 1, s.size(), out);
}

#endif  // QUORVEX_EXPORT_TEXT_TEXT_OUTPUT_H_
