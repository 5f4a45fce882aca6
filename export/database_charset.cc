/*
 * Settles which decoder reads a database. select() takes the name; of() then runs the database's
 * texts through a counter or an evidence collector and returns the decoder with its counts, from
 * which describeCharset and replacementWarning build their messages. The result borrows pointers
 * into the CharsetChoice, which must outlive it and not be given another name meanwhile.
 */
#include "export/database_charset.h"

#include "bytes/ascii_case.h"
#include "charset/charset_evidence.h"
#include "export/database_texts.h"

bool CharsetChoice::select(const std::string& name, std::string* error) {
  auto_ = equalsIgnoringCase(name.c_str(), kAutoCharset);
  if (auto_) return true;
  const char* own = ownCharsetName(name);
  name_ = own != nullptr ? own : name;
  if (own == nullptr) {
    given_ = makeTextDecoder(name, error);
    if (given_ == nullptr) return false;
  }
  return true;
}

DatabaseCharset CharsetChoice::of(const ExportJob& job,
                                  DatabaseKind kind) const {
  DatabaseCharset c{nullptr, nullptr, auto_, 0, 0, 0};
  // A decoder made for a given name leaves no choice open, so only the replacements are counted;
  // japanese and latin stay 0.
  if (given_ != nullptr) {
    ReplacementCount count(*given_);
    takeDatabaseTexts(job, kind, &count);
    c.decoder = given_.get();
    c.name = name_.c_str();
    c.replacements = count.count();
    return c;
  }
  using Reading = CharsetEvidence::Reading;
  CharsetEvidence evidence(auto_                ? Reading::kBoth
                           : name_ == kShiftJis ? Reading::kCp932
                                                : Reading::kPalmLatin);
  takeDatabaseTexts(job, kind, &evidence);
  const bool cp932 = evidence.readsCp932();
  // The cast gives both arms a common type; pointers to two different decoder classes would not
  // compile here.
  c.decoder = cp932 ? static_cast<const TextDecoder*>(&cp932_) : &palmLatin_;
  c.name = cp932 ? kShiftJis : kPalmLatin;
  c.replacements = evidence.replacements();
  c.japanese = evidence.japanese();
  c.latin = evidence.latin();
  return c;
}

namespace {

// So 1 gives "1 accented letter", while 0 and 2 take the s.
std::string counted(uint64_t n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

}  // namespace

std::string describeCharset(const DatabaseCharset& c) {
  std::string line = std::string("character set ") + c.name;
  if (!c.fromTexts) return line + ", as -c gives";
  return line + ", chosen from its texts (" +
         counted(c.japanese, "Japanese character") + ", " +
         counted(c.latin, "accented letter") + " in Latin words)";
}

std::string replacementWarning(const DatabaseCharset& c) {
  // A std::string makes the comparisons below go by content, not by pointer.
  const std::string name(c.name);
  const char* other = name == kPalmLatin  ? "-c shift-jis"
                      : name == kShiftJis ? "-c palm-latin"
                                          : "-c palm-latin or -c shift-jis";
  return counted(c.replacements, "character") +
         " of its texts could not be read as " + name +
         " and became U+FFFD; try " + other;
}
