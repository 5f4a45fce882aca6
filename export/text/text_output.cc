/*
 * Flushes before testing the error flag, so that failures of buffered writes count too.
 */
#include "export/text/text_output.h"

#include <cerrno>
#include <cstring>

bool finishText(std::FILE* out, std::string* error) {
  if (std::fflush(out) == 0 && !std::ferror(out)) return true;
  *error = std::string("cannot write the output: ") + std::strerror(errno);
  return false;
}
