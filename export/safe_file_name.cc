#include "export/safe_file_name.h"

#include <algorithm>
#include <cstring>

#include "export/file_name_key.h"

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

// The names Windows keeps for devices, whatever their case, alone or
// before a dot (blanks before the dot do not count): CON, PRN, AUX, NUL,
// CONIN$, CONOUT$, and COM and LPT followed by a digit 0 to 9 or by a
// superscript one, two or three.
bool reservedOnWindows(const std::string& stem) {
  std::string base = lowerAscii(stem.substr(0, stem.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  static const char* const kDevices[] = {"con", "prn",    "aux",
                                         "nul", "conin$", "conout$"};
  for (const char* d : kDevices) {
    if (base == d) return true;
  }
  if (base.compare(0, 3, "com") != 0 && base.compare(0, 3, "lpt") != 0) {
    return false;
  }
  const std::string number = base.substr(3);
  static const char* const kNumbers[] = {"\u00b9", "\u00b2", "\u00b3"};
  for (const char* n : kNumbers) {
    if (number == n) return true;
  }
  return number.size() == 1 && number[0] >= '0' && number[0] <= '9';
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
  const std::string name = stem + extension;
  if (taken_.insert(fileNameKey(name)).second) return name;
  return claimNext(stem, extension);
}

// The counter of each stem starts where its last name was found, so that
// a stem taken many times costs no more each time; it moves on only past
// names taken by some other stem.
std::string UniqueNames::claimNext(const std::string& stem,
                                   const std::string& extension) {
  unsigned& n = next_.emplace(fileNameKey(stem + extension), 2).first->second;
  for (;; ++n) {
    std::string name = stem + " (" + std::to_string(n) + ")" + extension;
    if (taken_.insert(fileNameKey(name)).second) {
      ++n;
      return name;
    }
  }
}
