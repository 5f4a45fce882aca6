/*
 * Picks the decoder for a character set name. Names in the table here are matched first, without
 * regard to case, and get the built-in decoders; others are tried with the platform's converter. A
 * null result comes with a message in error, which is otherwise left untouched.
 */
#include "charset/text_decoder.h"

#include "bytes/ascii_case.h"
#include "charset/cp932.h"
#include "charset/palm_latin.h"
#include "charset/platform_decoder.h"

namespace {

// Names of the sets of our own tables. Palm's Japanese handhelds use
// Microsoft's code page 932, a superset of Shift JIS.
struct OwnName {
  const char* name;
  const char* canonical;
};

const OwnName kOwnNames[] = {
    {"palm-latin", kPalmLatin}, {"shift-jis", kShiftJis},
    {"shift_jis", kShiftJis},   {"sjis", kShiftJis},
    {"cp932", kShiftJis},       {"windows-31j", kShiftJis},
};

}  // namespace

const char* ownCharsetName(const std::string& name) {
  for (const OwnName& n : kOwnNames) {
    if (equalsIgnoringCase(name.c_str(), n.name)) return n.canonical;
  }
  return nullptr;
}

std::unique_ptr<TextDecoder> makeTextDecoder(const std::string& name,
                                             std::string* error) {
  const char* own = ownCharsetName(name);
  // Compares addresses, not text, which works because the table holds these same constants as its
  // canonical names.
  if (own == kPalmLatin) {
    return std::unique_ptr<TextDecoder>(new PalmLatinDecoder());
  }
  if (own == kShiftJis) return std::unique_ptr<TextDecoder>(new Cp932Decoder());
  std::unique_ptr<TextDecoder> decoder;
  // An empty name and kAutoCharset never reach the platform, so both end in the error below.
  if (!name.empty() && !equalsIgnoringCase(name.c_str(), kAutoCharset)) {
    decoder = makePlatformDecoder(name);
  }
  if (decoder == nullptr) {
    *error = "unknown character set '" + name + "' (palm-latin, shift-jis, " +
             kAutoCharset + ", or " + platformCharsetNames() + ")";
  }
  return decoder;
}
