// quorvex-export: Palm OS databases as UTF-8 JSON and text.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "driver/database_pairs.h"
#include "driver/export_options.h"
#include "driver/export_target.h"
#include "driver/platform.h"
#include "export/database_charset.h"
#include "export/export_formats.h"
#include "export/export_job.h"
#include "files/pending_file.h"
#include "pdb/file_open.h"
#include "pdb/palmdb.h"

namespace {

constexpr const char* kProgram = "quorvex-export";
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

void reportFailure(const std::string& database, const std::string& why) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s: %s: %s\n", kProgram, database.c_str(), why.c_str());
}

int usageError(const std::string& why) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n",
               kProgram, why.c_str(), kProgram);
  return kExitUsage;
}

// Why a database does not open: the file itself, or what it holds.
std::string openFailure(const std::string& path) {
  if (path.size() >= static_cast<size_t>(kPathCapacity)) {
    return "the path is too long";
  }
  FILE* file = openForReading(path.c_str());
  if (file == nullptr) return std::strerror(errno);
  std::fclose(file);
  return "not a Palm database (its header or record list is cut short or "
         "damaged)";
}

// A line about a database that is no failure: -v's, or a warning.
void reportNote(const std::string& database, const std::string& what) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s: %s: %s\n", kProgram, database.c_str(),
               what.c_str());
}

class Exporter {
 public:
  Exporter(const ExportOptions& options, const CharsetChoice& charsets)
      : options_(options), charsets_(charsets) {}

  // The records of the pairs of databases exported, with -v.
  bool reportPairs() const { return pairs_.report(kProgram, stderr); }

  // False when the database could not be exported; the reason is on the
  // error stream.
  bool exportDatabase(const std::string& path) {
    std::string error;
    PalmDb* db = openPalmDb(path.c_str());
    if (db == nullptr) {
      reportFailure(path, openFailure(path));
      return false;
    }
    const DatabaseKind kind = databaseKindOf(*db);
    const DatabaseCharset charset = charsets_.of(
        ExportJob{db, path.c_str(), nullptr, &options_.settings, stdout}, kind);
    if (options_.verbose) reportNote(path, describeCharset(charset));
    const bool done = exportOpen(db, kind, charset, path, &error);
    if (done && options_.verbose) pairs_.note(*db, path);
    closePalmDb(db);
    if (!done) reportFailure(path, error);
    if (charset.replacements > 0) {
      reportNote(path, replacementWarning(charset));
    }
    return done;
  }

 private:
  bool exportOpen(const PalmDb* db, DatabaseKind kind,
                  const DatabaseCharset& charset, const std::string& path,
                  std::string* error) {
    const ExportFormat format =
        options_.formatGiven ? options_.format : defaultFormatOf(kind);
    ExportJob job{db,     path.c_str(), charset.decoder,  &options_.settings,
                  stdout, charset.name, charset.fromTexts};
    if (options_.split) {
      const ItemFilesWriter* split = findItemFilesWriter(kind);
      if (split == nullptr) {
        *error = std::string(
                     "--split takes Memo, Datebook, Address, ToDo, "
                     "Contacts and Tasks databases, not ") +
                 kindName(kind) + " ones";
        return false;
      }
      return split->write(job, splitFolder(path), options_.force, error);
    }
    const ExportWriter* writer = findExportWriter(kind, format);
    if (writer == nullptr) {
      *error = std::string("the ") + formatName(format) +
               " format does not take " + kindName(kind) +
               " databases (json takes every kind)";
      return false;
    }
    if (options_.output.empty()) return writer->write(job, error);
    return writeToFile(job, *writer, target(path, format), error);
  }

  bool writeToFile(ExportJob job, const ExportWriter& writer,
                   const std::string& target, std::string* error) {
    if (!targets_.insert(target).second) {
      *error = target + " is written by an earlier database of this run";
      return false;
    }
    if (!options_.force && pathExists(target)) {
      *error = target + " exists (--force replaces it)";
      return false;
    }
    PendingFile file;
    if (!file.open(target, error)) return false;
    job.out = file.stream();
    if (!writer.write(job, error)) return false;
    return file.commit(options_.force, error);
  }

  // The output file, or in a folder the file named after the database.
  std::string target(const std::string& path, ExportFormat format) const {
    if (intoFolder()) {
      return fileInFolder(options_.output, path, formatExtension(format));
    }
    return options_.output;
  }

  // One database writes its memos into the folder itself; several each
  // into a folder of their own inside it, named after the database.
  std::string splitFolder(const std::string& path) const {
    if (options_.databases.size() == 1) return options_.output;
    std::string folder = fileInFolder(options_.output, path, "");
    folder.pop_back();  // the dot before the empty extension
    return folder;
  }

  bool intoFolder() const {
    return options_.databases.size() > 1 || isDirectory(options_.output);
  }

  const ExportOptions& options_;
  const CharsetChoice& charsets_;
  std::set<std::string> targets_;
  DatabasePairs pairs_;
};

}  // namespace

int main(int argc, char** argv) {
  setBinaryStdout();
  const Arguments arguments = commandLineArguments(argc, argv);
  ExportOptions options;
  std::string error;
  switch (parseExportArguments(arguments.count, arguments.values, &options,
                               &error)) {
    case CommandLine::kHelp:
      printExportHelp(stdout);
      return 0;
    case CommandLine::kVersion:
      printExportVersion(stdout);
      return 0;
    case CommandLine::kUsageError:
      return usageError(error);
    case CommandLine::kRun:
      break;
  }
  CharsetChoice charsets;
  if (!charsets.select(options.charset, &error)) return usageError(error);
  const bool severalIntoFolder =
      options.databases.size() > 1 && !options.output.empty();
  if ((severalIntoFolder || options.split) &&
      !makeDirectory(options.output, &error)) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, options.output.c_str(),
                 error.c_str());
    return kExitFailed;
  }
  Exporter exporter(options, charsets);
  bool allExported = true;
  for (const std::string& path : options.databases) {
    if (!exporter.exportDatabase(path)) allExported = false;
  }
  if (options.verbose) {
    std::fflush(stdout);
    if (!exporter.reportPairs()) allExported = false;
  }
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "%s: standard output: %s\n", kProgram,
                 std::strerror(errno));
    return kExitFailed;
  }
  return allExported ? 0 : kExitFailed;
}
