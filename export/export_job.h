// What an export writer gets for one database, and the table that picks the
// writer by the database's kind and the format asked for.
#ifndef QUORVEX_EXPORT_EXPORT_JOB_H_
#define QUORVEX_EXPORT_EXPORT_JOB_H_

#include <cstdio>
#include <string>

#include "charset/text_decoder.h"
#include "pdb/palmdb.h"

enum class DatabaseKind {
  kMemo,
  kDatebook,
  kAddress,
  kTodo,
  kDoc,
  kCalendar,
  kTasks,
  kContacts,
  kExpense,
  kOther
};
enum class ExportFormat { kJson, kText, kIcs, kVcf, kCsv };

// By type and creator: DATA/memo (and DATA/PMem, the same records),
// DATA/date, DATA/addr, DATA/todo, TEXt/REAd, DATA/PDat, DATA/PTod,
// DATA/PAdd, DATA/exps; anything else is kOther.
DatabaseKind databaseKindOf(const PalmDb& db);

struct ExportSettings {
  bool includeDeleted = false;
  // An IANA zone name: timed appointments become UTC times in that zone.
  // Empty: they stay floating local times.
  std::string timezone;
};

// Where the lines about single records go (nowhere when stream is nullptr),
// and how many records were left out because their bytes could not be read.
struct RecordProblems {
  std::FILE* stream = stderr;
  int damaged = 0;
};

struct ExportJob {
  const PalmDb* db;
  // The database file as the user named it, for messages.
  const char* displayName;
  const TextDecoder* decoder;
  const ExportSettings* settings;
  // Where the document goes: standard output or the temporary file that
  // is renamed when the writer succeeds.
  std::FILE* out;
  // The decoder's character set, and whether it was chosen from the
  // database's texts; nullptr when the caller does not say.
  const char* charset = nullptr;
  bool charsetFromTexts = false;
  // nullptr: the lines go to the error stream and nobody counts them.
  RecordProblems* problems = nullptr;
};

// Writes the whole document of one database. False, with *error saying why
// (one line, no program name, no line feed), when the database cannot be
// exported; what was written is then thrown away when it went to a file.
using WriteDatabase = bool (*)(const ExportJob& job, std::string* error);

// Writes "quorvex-export: FILE: record N: what" on the error stream, for a
// record that is exported in a changed form or left out.
void reportRecordProblem(const ExportJob& job, int index, const char* what);

// The same for the records first to last, left out because they cannot be
// read ("records 4 to 9: what" when there are several); they are counted.
void reportUnreadableRecords(const ExportJob& job, int first, int last,
                             const std::string& what);

struct ExportWriter {
  ExportFormat format;
  DatabaseKind kind;
  WriteDatabase write;
};

// The writer for a kind and a format, or nullptr when that pair is not
// supported.
const ExportWriter* findExportWriter(DatabaseKind kind, ExportFormat format);

// Writes one file per item (memo, appointment, task, card) into the
// folder dir, which it makes; an existing file is replaced only with
// replace. False, with *error saying why, at the first file that cannot be
// written: the files written before it stay.
using WriteItemFiles = bool (*)(const ExportJob& job, const std::string& dir,
                                bool replace, std::string* error);

struct ItemFilesWriter {
  DatabaseKind kind;
  ExportFormat format;  // the format of each file
  WriteItemFiles write;
};

// The writer of --split for a kind, or nullptr when the kind has none.
const ItemFilesWriter* findItemFilesWriter(DatabaseKind kind);

#endif  // QUORVEX_EXPORT_EXPORT_JOB_H_
