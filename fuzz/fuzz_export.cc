// Takes the input as a database file and runs it through every export
// writer, whatever its type and creator say, with and without the deleted
// records and in two character sets. A writer that succeeds must have
// written valid JSON (or, for text, valid UTF-8; for iCalendar and vCard,
// UTF-8 in content lines); one that fails must say why in one line. Each call
// opens the database, runs the writers into a memory stream and closes it
// again.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "charset/charset_evidence.h"
#include "charset/text_decoder.h"
#include "export/database_texts.h"
#include "export/export_job.h"
#include "fuzz/json_check.h"
#include "fuzz/scratch_database.h"
#include "pdb/palmdb.h"

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& output) {
  fprintf(stderr, "fuzz_export: %s\noutput (%zu bytes):\n%.2000s\n",
          what.c_str(), output.size(), output.c_str());
  abort();
}

std::unique_ptr<TextDecoder> decoder(const char* name) {
  std::string error;
  std::unique_ptr<TextDecoder> d = makeTextDecoder(name, &error);
  if (d == nullptr) abort();
  return d;
}

const DatabaseKind kKinds[] = {DatabaseKind::kMemo,    DatabaseKind::kDatebook,
                               DatabaseKind::kAddress, DatabaseKind::kTodo,
                               DatabaseKind::kDoc,     DatabaseKind::kCalendar,
                               DatabaseKind::kTasks,   DatabaseKind::kContacts,
                               DatabaseKind::kExpense, DatabaseKind::kOther};

// Output per input byte: an Address record of nine bytes names all its
// fields, phones and labels, a few hundred bytes.
constexpr size_t kOutputPerInputByte = 1024;
constexpr size_t kOutputConstant = 64 * 1024;

// iCalendar and vCard: lines that end in CR LF and hold at most 75 octets.
bool isContentLines(const std::string& text, std::string* why) {
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos || text.find('\n', start) < end) {
      *why = "a line without CR LF at " + std::to_string(start);
      return false;
    }
    if (end - start > 75) {
      *why = "a line of " + std::to_string(end - start) + " octets";
      return false;
    }
    start = end + 2;
  }
  return true;
}

std::FILE* nullSink() {
  static std::FILE* sink = fopen("/dev/null", "w");
  if (sink == nullptr) abort();
  return sink;
}

void runWriter(const ExportWriter& writer, const PalmDb* db,
               const TextDecoder& d, bool deleted, size_t inputSize,
               const char* zone = "") {
  char* bytes = nullptr;
  size_t size = 0;
  FILE* out = open_memstream(&bytes, &size);
  if (out == nullptr) abort();
  ExportSettings settings;
  settings.includeDeleted = deleted;
  settings.timezone = zone;
  // The lines about single records are the program's business, not the
  // harness's: they go nowhere.
  static RecordProblems problems{nullSink(), 0};
  ExportJob job{db, "db.pdb", &d, &settings, out};
  job.problems = &problems;
  std::string error;
  const bool written = writer.write(job, &error);
  fclose(out);
  const std::string output(bytes, size);
  free(bytes);
  if (size > kOutputPerInputByte * inputSize + kOutputConstant) {
    fail("output out of proportion to the input", output);
  }
  if (!written) {
    if (error.empty() || error.find('\n') != std::string::npos) {
      fail("failure without one line of reason: " + error, output);
    }
    return;
  }
  std::string why;
  if (writer.format == ExportFormat::kJson && !isValidJson(output, &why)) {
    fail("invalid JSON: " + why, output);
  }
  if (writer.format != ExportFormat::kJson && !isValidUtf8(output, &why)) {
    fail("invalid UTF-8: " + why, output);
  }
  if ((writer.format == ExportFormat::kIcs ||
       writer.format == ExportFormat::kVcf) &&
      !isContentLines(output, &why)) {
    fail("broken content lines: " + why, output);
  }
}

// The pass that chooses the character set counts, in one reading, the
// U+FFFD each set's decoder makes of the same texts.
void checkTextCounts(const PalmDb* db, DatabaseKind kind, bool deleted,
                     const TextDecoder& palmLatin,
                     const TextDecoder& shiftJis) {
  ExportSettings settings;
  settings.includeDeleted = deleted;
  const ExportJob job{db, "db.pdb", nullptr, &settings, nullptr};
  CharsetEvidence evidence(CharsetEvidence::Reading::kBoth, UINT64_MAX);
  ReplacementCount latin(palmLatin);
  ReplacementCount japanese(shiftJis);
  takeDatabaseTexts(job, kind, &evidence);
  takeDatabaseTexts(job, kind, &latin);
  takeDatabaseTexts(job, kind, &japanese);
  if (evidence.palmLatinReplacements() != latin.count() ||
      evidence.cp932Replacements() != japanese.count()) {
    fail("U+FFFD counted otherwise than the decoders make them", "");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  makeScratchDatabase("quorvex-fuzz-export");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::unique_ptr<TextDecoder> palmLatin = decoder("palm-latin");
  static const std::unique_ptr<TextDecoder> shiftJis = decoder("shift-jis");
  writeScratchDatabase(data, size);
  PalmDb* db = openPalmDbSalvaging(scratchDatabasePath().c_str());
  if (db == nullptr) return 0;
  for (DatabaseKind kind : kKinds) {
    checkTextCounts(db, kind, size % 2 == 0, *palmLatin, *shiftJis);
    for (ExportFormat format :
         {ExportFormat::kJson, ExportFormat::kText, ExportFormat::kIcs,
          ExportFormat::kVcf, ExportFormat::kCsv}) {
      const ExportWriter* writer = findExportWriter(kind, format);
      if (writer == nullptr) continue;
      runWriter(*writer, db, *palmLatin, false, size);
      // Calendars also with their times in a zone.
      runWriter(*writer, db, *shiftJis, true, size,
                format == ExportFormat::kIcs ? "Europe/Berlin" : "");
    }
  }
  closePalmDb(db);
  return 0;
}
