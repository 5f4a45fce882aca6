// File names made from texts (a memo's first line), safe on Linux, macOS
// and Windows file systems, and unique within one folder.
#ifndef QUORVEX_EXPORT_TEXT_SAFE_FILE_NAME_H_
#define QUORVEX_EXPORT_TEXT_SAFE_FILE_NAME_H_

#include <set>
#include <string>

// The stem of a file name for a UTF-8 text: the characters Windows
// refuses in names (control characters, / \ : * ? " < > |) become "_",
// blanks and dots at either end go, a name Windows reserves for a device
// (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, also with an extension)
// gets a "_" before its first dot, and the result is cut to at most maxBytes
// bytes between UTF-8 sequences. A text that leaves nothing gives fallback.
std::string safeFileStem(const std::string& utf8, size_t maxBytes,
                         const std::string& fallback);

// Hands out names that differ from each other also where case does not
// count (Windows, macOS): a stem taken before gets " (2)", " (3)" ... before
// the extension.
class UniqueNames {
 public:
  std::string claim(const std::string& stem, const std::string& extension);

 private:
  std::set<std::string> taken_;  // lower case
};

#endif  // QUORVEX_EXPORT_TEXT_SAFE_FILE_NAME_H_
