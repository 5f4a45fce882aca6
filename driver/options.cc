/*
 * Scans the arguments of quorvex once, from left to right, and fills an Options by way of two
 * tables that tie each name to the member it sets. Flags are tried first, then the date options,
 * and what fits neither becomes the path, so an unknown option lands there as well.
 */
#include "driver/options.h"

#include "bytes/ascii_case.h"
#include "output/error_stream.h"

namespace {

constexpr const char* kBanner = "quorvex Version 0.04";
constexpr const char* const kUsageLines[] = {
    "Usage: \n",
    "  quorvex [-v] [-header] [-recinf] Palm-DB-file\n",
    "  quorvex [-v] [-appinf] [-separator] [-deleted] MemoDB-file\n",
    ("  quorvex [-v] [-date1 YYYYMMDD] [-date2 YYYYMMDD] [-deleted] "
     "DatebookDB-file\n"),
    "  quorvex [-v] [-appinf] [-deleted] AddressDB-file\n",
    "  quorvex [-v] [-deleted] DocDB-file\n",
};

struct FlagOption {
  const char* name;  // without its leading "-" or "/"
  int Options::*flag;
};

const FlagOption kFlagOptions[] = {
    {"v", &Options::verbose},           {"header", &Options::showHeader},
    {"recinf", &Options::showRecInf},   {"appinf", &Options::showAppInf},
    {"deleted", &Options::markDeleted}, {"separator", &Options::separator},
};

struct ValueOption {
  const char* name;
  const char* Options::*value;
};

const ValueOption kValueOptions[] = {
    {"date1", &Options::date1},
    {"date2", &Options::date2},
};

// An empty argument fails the first test, so arg + 1 is not read past its NUL.
bool isOption(const char* arg, const char* name) {
  return (arg[0] == '-' || arg[0] == '/') && equalsIgnoringCase(arg + 1, name);
}

}  // namespace

Options scanArguments(int argc, char** argv) {
  // Zeroes the flags and sets the three pointers to nullptr, which is how an argument not given is
  // told.
  Options options = {};
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    bool matched = false;
    for (const FlagOption& option : kFlagOptions) {
      if (isOption(arg, option.name)) {
        options.*option.flag = 1;
        matched = true;
        break;
      }
    }
    // A date option takes the next argument whatever it says; as the last
    // argument it is no option at all and becomes the path.
    for (const ValueOption& option : kValueOptions) {
      if (matched) break;
      if (isOption(arg, option.name) && i + 1 < argc) {
        options.*option.value = argv[++i];
        matched = true;
      }
    }
    // Each such argument replaces the one before: "a.pdb b.pdb" leaves "b.pdb".
    if (!matched) options.path = arg;
  }
  return options;
}

void printUsage() {
  printErr("%s\n", kBanner);
  for (const char* line : kUsageLines) printErr("%s", line);
}
