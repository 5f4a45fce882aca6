// quorvex-export: Palm OS databases as UTF-8 JSON, text, iCalendar and
// vCard.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "driver/database_pairs.h"
#include "driver/export_options.h"
#include "driver/export_target.h"
#include "driver/platform.h"
#include "export/database_charset.h"
#include "export/export_formats.h"
#include "export/export_job.h"
#include "files/file_kind.h"
#include "files/native_path.h"
#include "files/pending_file.h"
#include "pdb/file_open.h"
#include "pdb/palmdb.h"

namespace {

constexpr const char* kProgram = "quorvex-export";
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Flushing standard output first keeps documents and messages in order when both streams go to one
// place.
void reportFailure(const std::string& database, const std::string& why) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s: %s: %s\n", kProgram, database.c_str(), why.c_str());
}

// Returns the usage status so that main and prepareFolder can return the call itself;
// exportDatabase drops it and hands back Outcome::kUsage instead.
int usageError(const std::string& why) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n",
               kProgram, why.c_str(), kProgram);
  return kExitUsage;
}

// Why a database does not open: the file itself, or what it holds.
std::string openFailure(const std::string& path) {
  // size() does not count the terminating null, so a path of exactly kPathCapacity bytes is
  // already refused.
  if (path.size() >= static_cast<size_t>(kPathCapacity)) {
    return "the path is too long";
  }
  // The file is opened again just to learn the reason: if that fails, errno has it, and if it
  // succeeds, the message blames the contents.
  FILE* file = openForReading(path.c_str());
  if (file == nullptr) return std::strerror(errno);
  std::fclose(file);
  return "not a Palm database (its header is cut short or damaged)";
}

// The formats that have a writer for a kind, for messages: "text or json".
std::string formatsOf(DatabaseKind kind) {
  std::vector<std::string> names;
  for (ExportFormat f :
       {ExportFormat::kText, ExportFormat::kIcs, ExportFormat::kVcf,
        ExportFormat::kCsv, ExportFormat::kJson}) {
    if (findExportWriter(kind, f) != nullptr) names.push_back(formatName(f));
  }
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) {
    // Of three names the second gets ", " and the last " or " before it, as in "a, b or c"; a
    // single name gets neither.
    if (i > 0) list += i + 1 == names.size() ? " or " : ", ";
    list += names[i];
  }
  return list;
}

// How one database went.
enum class Outcome {
  kExported,
  kSalvaged,  // exported without the records that could not be read
  kFailed,
  kUsage,  // one database in a format its kind does not take
};

// A line about a database that is no failure: -v's, or a warning.
void reportNote(const std::string& database, const std::string& what) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s: %s: %s\n", kProgram, database.c_str(),
               what.c_str());
}

class Exporter {
 public:
  // Both arguments are kept by reference and must outlive the exporter. The identities are taken
  // here, before the first export, so that an early output can be checked against databases that
  // come later in the list.
  Exporter(const ExportOptions& options, const CharsetChoice& charsets)
      : options_(options), charsets_(charsets) {
    for (size_t i = 0; i < options.databases.size(); ++i) {
      FileIdentity identity;
      if (fileIdentityOf(options.databases[i], &identity)) {
        databaseFiles_.push_back({i, identity});
      }
    }
  }

  // The records of the pairs of databases exported, with -v.
  bool reportPairs() const { return pairs_.report(kProgram, stderr); }

  // The reason of any failure is on the error stream.
  Outcome exportDatabase(const std::string& path) {
    const FileKind file = fileKindOf(path);
    // A missing file is let through so that the open below fails and openFailure gives the
    // system's reason.
    if (file != FileKind::kRegular && file != FileKind::kMissing) {
      reportFailure(path, std::string("is ") + fileKindName(file) +
                              (file == FileKind::kFolder
                                   ? ""
                                   : ", not a database file; it is not read"));
      return Outcome::kFailed;
    }
    PalmDb* db = openPalmDbSalvaging(path.c_str());
    if (db == nullptr) {
      reportFailure(path, openFailure(path));
      return Outcome::kFailed;
    }
    const DatabaseKind kind = databaseKindOf(*db);
    // The decoder in this job is null because the charset that supplies it is only now being
    // chosen.
    const DatabaseCharset charset = charsets_.of(
        ExportJob{db, path.c_str(), nullptr, &options_.settings, stdout}, kind);
    if (options_.verbose) reportNote(path, describeCharset(charset));
    std::string error;
    RecordProblems problems;
    const Outcome outcome =
        exportOpen(db, kind, charset, path, &problems, &error);
    // exportOpen does not return kSalvaged, so a database with damaged records is noted here as
    // well. The call needs db still open.
    if (outcome == Outcome::kExported && options_.verbose) {
      pairs_.note(*db, path);
    }
    closePalmDb(db);
    if (outcome == Outcome::kUsage) {
      usageError(path + ": " + error);
      return outcome;
    }
    if (outcome == Outcome::kFailed) reportFailure(path, error);
    if (charset.replacements > 0) {
      reportNote(path, replacementWarning(charset));
    }
    if (outcome == Outcome::kFailed) return outcome;
    return problems.damaged > 0 ? Outcome::kSalvaged : Outcome::kExported;
  }

  // The type and creator of every database of a kind without a converter
  // of its own, as "DATA/exps".
  const std::set<std::string>& kindsWithoutConverter() const {
    return withoutConverter_;
  }

 private:
  Outcome exportOpen(const PalmDb* db, DatabaseKind kind,
                     const DatabaseCharset& charset, const std::string& path,
                     RecordProblems* problems, std::string* error) {
    // A format or --split that the kind does not take is an error for a single database; among
    // several, that database falls back to its kind's default format or to one whole document.
    const bool one = options_.databases.size() == 1;
    ExportFormat format = defaultFormatOf(kind);
    if (options_.formatGiven) {
      if (findExportWriter(kind, options_.format) != nullptr) {
        format = options_.format;
      } else if (one) {
        *error = std::string("the ") + formatName(options_.format) +
                 " format does not take " + kindName(kind) +
                 " databases (they take " + formatsOf(kind) + ")";
        return Outcome::kUsage;
      }
    }
    if (kind == DatabaseKind::kOther) {
      // Noted before the write, so a kind is listed in the summary even if its export then fails.
      withoutConverter_.insert(std::string(db->type) + "/" + db->creator);
    }
    ExportJob job{db,     path.c_str(), charset.decoder,  &options_.settings,
                  stdout, charset.name, charset.fromTexts};
    job.problems = problems;
    if (options_.split) {
      const ItemFilesWriter* split = findItemFilesWriter(kind);
      if (split != nullptr) {
        return done(
            split->write(job, splitFolder(path), options_.force, error));
      }
      if (one) {
        *error = std::string(
                     "--split takes Memo, Datebook, Address, ToDo, "
                     "Contacts and Tasks databases, not ") +
                 kindName(kind) + " ones";
        return Outcome::kUsage;
      }
    }
    // The pointer is used unchecked: a given format was looked up above, and defaultFormatOf has
    // to name a format that has a writer for the kind.
    const ExportWriter* writer = findExportWriter(kind, format);
    if (toStandardOutput()) return done(writer->write(job, error));
    return done(writeToTarget(job, *writer, target(path, format), error));
  }

  static Outcome done(bool written) {
    return written ? Outcome::kExported : Outcome::kFailed;
  }

  // The job is taken by value, so that setting its out leaves the caller's copy alone.
  bool writeToTarget(ExportJob job, const ExportWriter& writer,
                     const std::string& path, std::string* error) {
    // Paths are compared as spelled, before they are resolved. Databases with the same file name
    // in different folders can lead to one output name, and without this the second would take the
    // place of the first.
    if (!targets_.insert(path).second) {
      *error = path + " is written by an earlier database of this run";
      return false;
    }
    const OutputTarget target = resolveOutputTarget(path, options_.force);
    FileIdentity identity;
    // The resolved path is what gets compared, as that is the file to be written. A target without
    // an identity skips the check.
    if (fileIdentityOf(target.path, &identity)) {
      for (const DatabaseFile& d : databaseFiles_) {
        // Two identities are the same file when neither sorts before the other, so operator< is
        // enough.
        if (!(identity < d.identity) && !(d.identity < identity)) {
          *error = path + " is the database " + options_.databases[d.index] +
                   " itself; it is not replaced";
          return false;
        }
      }
    }
    switch (target.action) {
      case TargetAction::kStandardOutput:
        return writer.write(job, error);
      case TargetAction::kWriteInto:
        return writeInto(job, writer, target.path, error);
      case TargetAction::kCreate:
      case TargetAction::kReplace:
        break;
      case TargetAction::kRefuse:
        *error = target.refusal;
        return false;
    }
    PendingFile file;
    if (!file.open(target.path, error)) return false;
    job.out = file.stream();
    // commit is reached only after the writer has succeeded, so a document that broke off is not
    // committed.
    if (!writer.write(job, error)) return false;
    return file.commit(target.action == TargetAction::kReplace, error);
  }

  // A FIFO or a device takes the document as it is written.
  static bool writeInto(ExportJob job, const ExportWriter& writer,
                        const std::string& path, std::string* error) {
    std::FILE* out = openFile(path, "wb");
    if (out == nullptr) {
      *error = "cannot open " + path + ": " + std::strerror(errno);
      return false;
    }
    job.out = out;
    const bool written = writer.write(job, error);
    // ferror catches a write that failed earlier, which a later successful flush would not show.
    const bool flushed = std::fflush(out) == 0 && !std::ferror(out);
    // fclose may change errno, so the flush's cause is kept first. If the flush fails and the
    // close succeeds, cause is reported; if only the close fails, errno is.
    const int cause = errno;
    const bool closed = std::fclose(out) == 0;
    // The writer's own reason in error must not be overwritten by the message for a failed flush
    // or close.
    if (!written) return false;
    if (!flushed || !closed) {
      *error = "cannot write " + path + ": " +
               std::strerror(flushed ? errno : cause);
      return false;
    }
    return true;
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

  bool toStandardOutput() const {
    return options_.output.empty() || options_.output == "-";
  }

  bool intoFolder() const {
    // For a single database the folder must exist by now: prepareFolder runs before the first
    // export and makes a name such as "out/", which isDirectory then finds.
    return options_.databases.size() > 1 || isDirectory(options_.output);
  }

  const ExportOptions& options_;
  const CharsetChoice& charsets_;
  // The files of the run's databases, which no output may replace.
  struct DatabaseFile {
    // Position in options_.databases, stored because databases without an identity are left out of
    // databaseFiles_, so positions in the two lists can differ.
    size_t index;
    FileIdentity identity;
  };
  std::vector<DatabaseFile> databaseFiles_;
  std::set<std::string> targets_;
  std::set<std::string> withoutConverter_;
  DatabasePairs pairs_;
};

// Several databases go into a folder: one that exists, or a name ending in
// a separator, made with its missing parents, as it is for one database.
// --split makes its folder too.
int prepareFolder(const ExportOptions& options) {
  const bool several = options.databases.size() > 1;
  if (options.output.empty() || options.output == "-") return 0;
  // For a single database without --split, a name with no separator at its end is a file or a
  // folder that already exists, so nothing is made.
  if (!several && !options.split && !endsInSeparator(options.output)) {
    return 0;
  }
  // With --split a plain name is accepted for several databases too, and its folder is made below.
  if (several && !options.split && !isDirectory(options.output) &&
      !endsInSeparator(options.output)) {
    return usageError(
        "several databases need -o DIR, an existing folder or "
        "a name ending in '/'; " +
        options.output + " is neither");
  }
  std::string error;
  if (!makeDirectories(options.output, &error)) {
    std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
    return kExitFailed;
  }
  return 0;
}

// The plural follows total, not exported: "0 of 1 database exported" but "1 of 3 databases
// exported".
void printSummary(size_t exported, size_t total,
                  const std::set<std::string>& withoutConverter) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s: %zu of %zu database%s exported", kProgram, exported,
               total, total == 1 ? "" : "s");
  if (!withoutConverter.empty()) {
    std::string kinds;
    // The set gives each kind once and in sorted order, however many databases had it.
    for (const std::string& k : withoutConverter) {
      kinds += (kinds.empty() ? "" : ", ") + k;
    }
    std::fprintf(stderr,
                 "; no converter for %s (their records are written as "
                 "bytes in JSON)",
                 kinds.c_str());
  }
  std::fputc('\n', stderr);
}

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
  // Checked before the folder is prepared, so that a charset that is refused leaves no new folder
  // behind.
  if (!charsets.select(options.charset, &error)) return usageError(error);
  const int prepared = prepareFolder(options);
  if (prepared != 0) return prepared;
  Exporter exporter(options, charsets);
  int status = 0;
  size_t exported = 0;
  // A failed database does not end the run, and a later success leaves status as it is. kUsage
  // arises only with a single database, so no other outcome in this loop overwrites it.
  for (const std::string& path : options.databases) {
    switch (exporter.exportDatabase(path)) {
      case Outcome::kExported:
        ++exported;
        break;
      case Outcome::kSalvaged:
        ++exported;
        status = kExitFailed;
        break;
      case Outcome::kFailed:
        status = kExitFailed;
        break;
      case Outcome::kUsage:
        status = kExitUsage;
        break;
    }
  }
  if (options.verbose) {
    std::fflush(stdout);
    if (!exporter.reportPairs()) status = kExitFailed;
  }
  // Text still in the buffer may fail to reach its destination only now, so this flush can turn a
  // successful run into a failed one; the summary is then left out.
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "%s: standard output: %s\n", kProgram,
                 std::strerror(errno));
    return kExitFailed;
  }
  if (options.verbose) {
    printSummary(exported, options.databases.size(),
                 exporter.kindsWithoutConverter());
  }
  return status;
}
