// File names made from texts (a memo's first line), safe on Linux, macOS
// and Windows file systems, and unique within one folder.
#ifndef QUORVEX_EXPORT_SAFE_FILE_NAME_H_
#define QUORVEX_EXPORT_SAFE_FILE_NAME_H_

#include <string>
#include <unordered_map>
#include <unordered_set>

// The stem of a file name for a UTF-8 text: the characters Windows
// refuses in names (control characters, / \ : * ? " < > |) become "_",
// blanks and dots at either end go, a name Windows reserves for a device
// (CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM0 to COM9, COM¹ to COM³, the
// same with LPT, also with an extension) gets a "_" before its first dot,
// and the result is cut to at most maxBytes bytes between UTF-8 sequences.
// A text that leaves nothing gives fallback.
std::string safeFileStem(const std::string& utf8, size_t maxBytes,
                         const std::string& fallback);

// Hands out names that differ from each other also where case and Unicode
// normalisation do not count (Windows, macOS; see file_name_key.h): a stem
// taken before gets " (2)", " (3)" ... before the extension, found in
// constant time however often the stem comes.
class UniqueNames {
 public:
  std::string claim(const std::string& stem, const std::string& extension);
  // The next free name with a number, for a name that the file system
  // holds already although this run has not handed it out.
  std::string claimNext(const std::string& stem, const std::string& extension);

 private:
  std::unordered_set<std::string> taken_;  // keys of the names handed out
  // For each stem (its key), the number to try next.
  std::unordered_map<std::string, unsigned> next_;
};

#endif  // QUORVEX_EXPORT_SAFE_FILE_NAME_H_
