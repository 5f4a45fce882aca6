#include "export/text/safe_file_name.h"

#include <algorithm>
#include <cstring>

namespace {

bool refusedByWindows(unsigned char c) {
  return c < 0x20 || c == 0x7F || std::strchr("/\\:*?\"<>|", c) != nullptr;
}

std::string lowerAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9, whatever their case, alone or
// before a dot (blanks before the dot do not count).
bool reservedOnWindows(const std::string& stem) {
  std::string base = lowerAscii(stem.substr(0, stem.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  static const char* const kDevices[] = {"con", "prn", "aux", "nul"};
  for (const char* d : kDevices) {
    if (base == d) return true;
  }
  return base.size() == 4 &&
         (base.compare(0, 3, "com") == 0 || base.compare(0, 3, "lpt") == 0) &&
         base[3] >= '1' && base[3] <= '9';
}

bool isBlankOrDot(char c) { return c == ' ' || c == '.'; }

// Cuts s to at most n bytes, not inside a UTF-8 sequence.
void cutAt(std::string* s, size_t n) {
  if (s->size() <= n) return;
  while (n > 0 && (static_cast<unsigned char>((*s)[n]) & 0xC0) == 0x80) --n;
  s->resize(n);
}

void trimBlanksAndDots(std::string* s) {
  size_t start = 0;
  while (start < s->size() && isBlankOrDot((*s)[start])) ++start;
  size_t end = s->size();
  while (end > start && isBlankOrDot((*s)[end - 1])) --end;
  *s = s->substr(start, end - start);
}

}  // namespace

std::string safeFileStem(const std::string& utf8, size_t maxBytes,
                         const std::string& fallback) {
  std::string stem;
  for (char c : utf8) {
    stem.push_back(refusedByWindows(static_cast<unsigned char>(c)) ? '_' : c);
  }
  trimBlanksAndDots(&stem);
  cutAt(&stem, maxBytes);
  trimBlanksAndDots(&stem);
  if (stem.empty()) return fallback;
  // The "_" goes before the first dot: "nul.txt" is a device too.
  if (reservedOnWindows(stem))
    stem.insert(std::min(stem.find('.'), stem.size()), "_");
  return stem;
}

std::string UniqueNames::claim(const std::string& stem,
                               const std::string& extension) {
  std::string name = stem + extension;
  for (int n = 2; !taken_.insert(lowerAscii(name)).second; ++n) {
    name = stem + " (" + std::to_string(n) + ")" + extension;
  }
  return name;
}
