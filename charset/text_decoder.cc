#include "charset/text_decoder.h"

#include "bytes/ascii_case.h"
#include "charset/palm_latin.h"
#include "charset/platform_decoder.h"

namespace {

// Our names, and what the platform's converter calls the same set.
struct Alias {
  const char* name;
  const char* platformName;
};

// Palm's Japanese handhelds use Microsoft's code page 932, a superset of
// Shift JIS.
const Alias kAliases[] = {
    {"shift-jis", "CP932"},
    {"shift_jis", "CP932"},
    {"sjis", "CP932"},
};

}  // namespace

std::unique_ptr<TextDecoder> makeTextDecoder(const std::string& name,
                                             std::string* error) {
  if (equalsIgnoringCase(name.c_str(), "palm-latin")) {
    return std::unique_ptr<TextDecoder>(new PalmLatinDecoder());
  }
  std::string platformName = name;
  for (const Alias& a : kAliases) {
    if (equalsIgnoringCase(name.c_str(), a.name)) {
      platformName = a.platformName;
    }
  }
  std::unique_ptr<TextDecoder> decoder;
  if (!platformName.empty()) decoder = makePlatformDecoder(platformName);
  if (decoder == nullptr) {
    *error = "unknown character set '" + name + "'";
  }
  return decoder;
}
