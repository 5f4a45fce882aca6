// The character set each database is read in: the one -c names, or with
// auto (the default) Palm Latin or code page 932, as its texts say. Either
// way its texts are read once before the export, to count the characters
// its decoder cannot read.
#ifndef QUORVEX_EXPORT_DATABASE_CHARSET_H_
#define QUORVEX_EXPORT_DATABASE_CHARSET_H_

#include <cstdint>
#include <memory>
#include <string>

#include "charset/cp932.h"
#include "charset/palm_latin.h"
#include "charset/text_decoder.h"
#include "export/export_job.h"

struct DatabaseCharset {
  const TextDecoder* decoder;
  const char* name;  // palm-latin, shift-jis, or the name -c gave
  bool fromTexts;    // chosen by auto
  // What the texts gave: U+FFFD from bytes that are no character of the
  // set, and (with auto) the counts the choice was made from.
  uint64_t replacements;
  uint64_t japanese;
  uint64_t latin;
};

class CharsetChoice {
 public:
  // False, with *error saying why, for a name that is no character set.
  bool select(const std::string& name, std::string* error);

  // Reads the database's texts once.
  DatabaseCharset of(const ExportJob& job, DatabaseKind kind) const;

 private:
  bool auto_ = true;
  std::string name_;
  PalmLatinDecoder palmLatin_;
  Cp932Decoder cp932_;
  std::unique_ptr<TextDecoder> given_;
};

// The line of -v: "character set shift-jis, chosen from its texts (...)".
std::string describeCharset(const DatabaseCharset& charset);

// The warning when texts gave U+FFFD: how many, and which -c to try.
std::string replacementWarning(const DatabaseCharset& charset);

#endif  // QUORVEX_EXPORT_DATABASE_CHARSET_H_
