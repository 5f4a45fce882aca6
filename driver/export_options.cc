/*
 * Turns the arguments of the command line into an ExportOptions, or into one line that says what
 * is wrong. One table describes the options; findLong and findShort look words up in it, and apply
 * stores the value. The loop in parseExportArguments stops at the first bad argument, and
 * consistent runs after it, because an operand or option may come later than the one it belongs
 * with. Help and version are remembered in the outcome and returned only when every argument has
 * been read without error.
 */
#include "driver/export_options.h"

#include <cstring>

#include "export/export_formats.h"

namespace {

enum class Id {
  kFormat,
  kOutput,
  kSplit,
  kCharset,
  kDeleted,
  kForce,
  kTimezone,
  kVerbose,
  kHelp,
  kVersion
};

struct OptionEntry {
  const char* longName;
  char shortName;  // 0 when there is none
  bool takesValue;
  Id id;
};

// When a prefix fits several entries, the order here is the order in which the error message lists
// them.
const OptionEntry kOptions[] = {
    {"format", 'f', true, Id::kFormat},   {"output", 'o', true, Id::kOutput},
    {"split", 0, false, Id::kSplit},      {"charset", 'c', true, Id::kCharset},
    {"deleted", 0, false, Id::kDeleted},  {"force", 0, false, Id::kForce},
    {"timezone", 0, true, Id::kTimezone}, {"verbose", 'v', false, Id::kVerbose},
    {"help", 0, false, Id::kHelp},        {"version", 0, false, Id::kVersion},
};

constexpr const char* kHelpText =
    "Usage: quorvex-export [OPTION]... DATABASE...\n"
    "Export Palm OS databases (.pdb, .prc) as UTF-8 JSON, text, iCalendar,\n"
    "vCard or CSV.\n"
    "\n"
    "  -f, --format=FORMAT   json (any database), text (Memo, Doc), ics\n"
    "                        (Datebook, ToDo, Calendar, Tasks), vcf\n"
    "                        (Address, Contacts) or csv (Expense); by default\n"
    "                        text for Memo and Doc, ics for Datebook, ToDo,\n"
    "                        Calendar and Tasks, vcf for Address and\n"
    "                        Contacts, json for any other kind\n"
    "  -o, --output=PATH     the file to write (one database) or the folder\n"
    "                        that receives one file per database (several\n"
    "                        databases: an existing folder, or a name ending\n"
    "                        in '/'); - or by default standard output\n"
    "      --split           one file per item in the folder -o DIR names:\n"
    "                        per memo (text, in a folder per category), per\n"
    "                        appointment or task (ics), per card (vcf); with\n"
    "                        several databases the other kinds get one file\n"
    "                        each\n"
    "  -c, --charset=NAME    the handheld's character set: palm-latin,\n"
    "                        shift-jis, any name the system's converter\n"
    "                        knows, or auto (the default): palm-latin or\n"
    "                        shift-jis for each database, as its texts say\n"
    "      --deleted         include deleted and archived records, marked\n"
    "      --force           replace output files that exist\n"
    "      --timezone=ZONE   the IANA zone of the handheld's clock: iCalendar\n"
    "                        times in that zone, not floating local times\n"
    "  -v, --verbose         say which character set each database is read\n"
    "                        in, and for the old and the new database of one\n"
    "                        application in one folder (DatebookDB and\n"
    "                        CalendarDB-PDat, ...) how many records each\n"
    "                        holds; and end with a line that says how many\n"
    "                        databases were exported\n"
    "      --help            show this help and exit\n"
    "      --version         show the version and exit\n"
    "\n"
    "Exit status: 0 when every database was exported whole, 1 when any\n"
    "failed or lost records that could not be read, 2 for a usage error.\n";

// The option whose long name is name or starts with it; nullptr with
// *candidates listing them ("'--force' '--format'") when several start
// with it.
const OptionEntry* findLong(const std::string& name, std::string* candidates) {
  // A full name wins at once over any prefix. Otherwise "vers" finds version, while "ver" fits
  // verbose and version and gives nullptr with "'--verbose' '--version'". An empty name, as in
  // "--=x", fits every entry and so is ambiguous.
  const OptionEntry* found = nullptr;
  int matches = 0;
  candidates->clear();
  for (const OptionEntry& o : kOptions) {
    if (name == o.longName) return &o;
    if (std::strncmp(o.longName, name.c_str(), name.size()) == 0) {
      *candidates +=
          std::string(matches == 0 ? "" : " ") + "'--" + o.longName + "'";
      ++matches;
      found = &o;
    }
  }
  if (matches > 1) return nullptr;
  // A single match has put its own name in the list; it is emptied because the list is to hold
  // names only for an ambiguous prefix.
  candidates->clear();
  return found;
}

const OptionEntry* findShort(char c) {
  for (const OptionEntry& o : kOptions) {
    // Entries without a short name hold 0, which cannot match: the characters come from a C
    // string, whose NUL is not part of it.
    if (o.shortName == c) return &o;
  }
  return nullptr;
}

// Takes the value of one option; false with *error on a bad value.
bool apply(const OptionEntry& o, const char* value, ExportOptions* options,
           CommandLine* outcome, std::string* error) {
  // A flag gets an empty value here and ignores it. An option given twice overwrites its earlier
  // value, so the last one counts, except for help and version.
  switch (o.id) {
    case Id::kFormat:
      if (!parseFormatName(value, &options->format)) {
        *error = std::string("unknown format '") + value +
                 "' (json, text, ics, vcf, csv)";
        return false;
      }
      options->formatGiven = true;
      return true;
    case Id::kOutput:
      if (*value == '\0') {
        *error = "-o needs a file or folder name (- for standard output)";
        return false;
      }
      options->output = value;
      return true;
    case Id::kSplit:
      options->split = true;
      return true;
    case Id::kCharset:
      options->charset = value;
      return true;
    case Id::kDeleted:
      options->settings.includeDeleted = true;
      return true;
    case Id::kForce:
      options->force = true;
      return true;
    case Id::kTimezone:
      if (*value == '\0') {
        *error = "--timezone needs a zone name, such as Europe/Paris";
        return false;
      }
      options->settings.timezone = value;
      return true;
    case Id::kVerbose:
      options->verbose = true;
      return true;
    case Id::kHelp:
      // The first of --help and --version stays; a later one finds the outcome no longer kRun.
      if (*outcome == CommandLine::kRun) *outcome = CommandLine::kHelp;
      return true;
    case Id::kVersion:
      if (*outcome == CommandLine::kRun) *outcome = CommandLine::kVersion;
      return true;
  }
  return true;
}

// What the options say together, once all are read.
bool consistent(const ExportOptions& o, std::string* error) {
  // The first test that fails gives the message, so a command line with several faults reports one
  // of them.
  if (o.databases.empty()) {
    *error = "no database given";
    return false;
  }
  // format starts as kJson without having been chosen, so formatGiven must be tested with it here
  // and in the last check; otherwise a bare --split would be turned away as json.
  if (o.formatGiven && !formatHasWriter(o.format)) {
    *error = std::string("the ") + formatName(o.format) +
             " format is not available yet";
    return false;
  }
  if (o.split && (o.output.empty() || o.output == "-")) {
    *error = "--split needs -o DIR, the folder of the files";
    return false;
  }
  if (o.split && o.formatGiven && o.format == ExportFormat::kJson) {
    *error =
        "--split writes text, iCalendar and vCard files; it does not go "
        "with -f json";
    return false;
  }
  return true;
}

}  // namespace

CommandLine parseExportArguments(int argc, char** argv, ExportOptions* options,
                                 std::string* error) {
  CommandLine outcome = CommandLine::kRun;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A lone "-" and an empty argument are too short to be options and become databases.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      options->databases.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg[1] == '-') {
      const size_t equals = arg.find('=');
      // For "--format=json" equals is 8, so six characters from index 2 give "format". Without "="
      // it is npos, and npos - 2 is still longer than any argument, so the rest is taken.
      const std::string name = arg.substr(2, equals - 2);
      std::string candidates;
      const OptionEntry* o = findLong(name, &candidates);
      if (o == nullptr) {
        *error = candidates.empty()
                     ? "unrecognized option '" + arg.substr(0, equals) + "'"
                     : "option '" + arg.substr(0, equals) +
                           "' is ambiguous; possibilities: " + candidates;
        return CommandLine::kUsageError;
      }
      std::string value;
      if (equals != std::string::npos) {
        // "--force=" is refused too: the "=" counts, not the text after it.
        if (!o->takesValue) {
          *error = std::string("option '--") + o->longName +
                   "' doesn't allow an argument";
          return CommandLine::kUsageError;
        }
        value = arg.substr(equals + 1);
      } else if (o->takesValue) {
        if (i + 1 >= argc) {
          *error = std::string("option '--") + o->longName +
                   "' requires an argument";
          return CommandLine::kUsageError;
        }
        // The next argument is taken even if it begins with a dash, and the increment keeps the
        // loop from reading it again.
        value = argv[++i];
      }
      if (!apply(*o, value.c_str(), options, &outcome, error)) {
        return CommandLine::kUsageError;
      }
      continue;
    }
    // Each letter is an option until one takes a value, which is the rest of the argument:
    // "-vfjson" sets verbose and the format json, and "-f=json" passes "=json" with its sign.
    for (size_t k = 1; k < arg.size(); ++k) {
      const OptionEntry* o = findShort(arg[k]);
      if (o == nullptr) {
        *error = std::string("invalid option -- '") + arg[k] + "'";
        return CommandLine::kUsageError;
      }
      std::string value;
      if (o->takesValue) {
        if (k + 1 < arg.size()) {
          value = arg.substr(k + 1);
        } else if (i + 1 < argc) {
          value = argv[++i];
        } else {
          *error =
              std::string("option requires an argument -- '") + arg[k] + "'";
          return CommandLine::kUsageError;
        }
        // The rest of the argument was the value or there was none left, so no letter follows.
        k = arg.size();
      }
      if (!apply(*o, value.c_str(), options, &outcome, error)) {
        return CommandLine::kUsageError;
      }
    }
  }
  // Checked before consistent, so that --help works without a database.
  if (outcome != CommandLine::kRun) return outcome;
  if (!consistent(*options, error)) return CommandLine::kUsageError;
  return CommandLine::kRun;
}

void printExportHelp(std::FILE* out) { std::fputs(kHelpText, out); }

void printExportVersion(std::FILE* out) {
  std::fprintf(out, "quorvex-export (quorvex) %s\n", QUORVEX_VERSION);
}
