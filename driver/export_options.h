// The command line of quorvex-export, read as GNU programs read theirs:
// long options (any unambiguous prefix, the value after "=" or in the next
// argument), short options (bundled, the value attached or next), operands
// anywhere, and "--" ending the options.
#ifndef QUORVEX_DRIVER_EXPORT_OPTIONS_H_
#define QUORVEX_DRIVER_EXPORT_OPTIONS_H_

#include <cstdio>
#include <string>
#include <vector>

#include "export/export_job.h"

struct ExportOptions {
  bool formatGiven = false;
  ExportFormat format = ExportFormat::kJson;
  std::string output;  // empty or "-": standard output
  bool split = false;
  std::string charset = "auto";
  bool force = false;
  // The character set of each database, the records of both sets of one
  // application, and the summary line.
  bool verbose = false;
  ExportSettings settings;
  std::vector<std::string> databases;
};

enum class CommandLine { kRun, kHelp, kVersion, kUsageError };

// Reads argv[1] to argv[argc - 1]. On kUsageError *error holds the one
// line that says what is wrong.
CommandLine parseExportArguments(int argc, char** argv, ExportOptions* options,
                                 std::string* error);

void printExportHelp(std::FILE* out);
void printExportVersion(std::FILE* out);

#endif  // QUORVEX_DRIVER_EXPORT_OPTIONS_H_
