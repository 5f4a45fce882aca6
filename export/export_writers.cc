// The writer of each (kind, format) pair. A new format or kind is one file
// of its own and its rows here.
#include <cstdio>
#include <cstring>

#include "export/csv/csv_kinds.h"
#include "export/export_job.h"
#include "export/ical/calendar_kinds.h"
#include "export/json/json_kinds.h"
#include "export/text/memo_split.h"
#include "export/text/text_kinds.h"
#include "export/vcard/vcard_kinds.h"

namespace {

// A pair with no row has no writer: kText with kTodo, for example, makes findExportWriter return
// nullptr. Every kind in the table has a kJson row, and kOther has only that one. The search stops
// at the first match, so a second row for the same pair would never be reached.
const ExportWriter kExportWriters[] = {
    {ExportFormat::kJson, DatabaseKind::kMemo, writeMemoJson},
    {ExportFormat::kJson, DatabaseKind::kDatebook, writeDatebookJson},
    {ExportFormat::kJson, DatabaseKind::kAddress, writeAddressJson},
    {ExportFormat::kJson, DatabaseKind::kTodo, writeTodoJson},
    {ExportFormat::kJson, DatabaseKind::kDoc, writeDocJson},
    {ExportFormat::kJson, DatabaseKind::kOther, writeOtherJson},
    {ExportFormat::kText, DatabaseKind::kMemo, writeMemoText},
    {ExportFormat::kText, DatabaseKind::kDoc, writeDocText},
    {ExportFormat::kIcs, DatabaseKind::kDatebook, writeDatebookIcs},
    {ExportFormat::kIcs, DatabaseKind::kTodo, writeTodoIcs},
    {ExportFormat::kVcf, DatabaseKind::kAddress, writeAddressVcf},
    {ExportFormat::kJson, DatabaseKind::kCalendar, writeCalendarEventsJson},
    {ExportFormat::kIcs, DatabaseKind::kCalendar, writeCalendarEventsIcs},
    {ExportFormat::kJson, DatabaseKind::kTasks, writeTasksJson},
    {ExportFormat::kIcs, DatabaseKind::kTasks, writeTasksIcs},
    {ExportFormat::kJson, DatabaseKind::kContacts, writeContactsJson},
    {ExportFormat::kVcf, DatabaseKind::kContacts, writeContactsVcf},
    {ExportFormat::kJson, DatabaseKind::kExpense, writeExpenseJson},
    {ExportFormat::kCsv, DatabaseKind::kExpense, writeExpenseCsv},
};

// The kinds --split writes one file per item of.
const ItemFilesWriter kItemFilesWriters[] = {
    {DatabaseKind::kMemo, ExportFormat::kText, writeMemoSplit},
    {DatabaseKind::kDatebook, ExportFormat::kIcs, writeDatebookFiles},
    {DatabaseKind::kAddress, ExportFormat::kVcf, writeAddressFiles},
    {DatabaseKind::kTodo, ExportFormat::kIcs, writeTodoFiles},
    {DatabaseKind::kContacts, ExportFormat::kVcf, writeContactsFiles},
    {DatabaseKind::kTasks, ExportFormat::kIcs, writeTasksFiles},
    {DatabaseKind::kCalendar, ExportFormat::kIcs, writeCalendarEventsFiles},
};

// One row maps a four-character type and creator to a kind. Both strings are read for exactly four
// bytes, so a shorter literal would not do.
struct KindCode {
  const char* type;
  const char* creator;
  DatabaseKind kind;
};

// Type and creator must match all four bytes exactly.
const KindCode kKindCodes[] = {
    {"DATA", "memo", DatabaseKind::kMemo},
    {"DATA", "date", DatabaseKind::kDatebook},
    {"DATA", "addr", DatabaseKind::kAddress},
    {"DATA", "todo", DatabaseKind::kTodo},
    {"TEXt", "REAd", DatabaseKind::kDoc},
    {"DATA", "PDat", DatabaseKind::kCalendar},
    {"DATA", "PTod", DatabaseKind::kTasks},
    // Palm OS 5 writes its memos beside MemoDB in records of the same form.
    {"DATA", "PMem", DatabaseKind::kMemo},
    {"DATA", "PAdd", DatabaseKind::kContacts},
    {"DATA", "exps", DatabaseKind::kExpense},
};

}  // namespace

// A resource database is kOther whatever its codes say, so the table is asked only about record
// databases. Several rows may give one kind: creators "memo" and "PMem" both end in kMemo and so
// share its writers.
DatabaseKind databaseKindOf(const PalmDb& db) {
  if (db.isResourceDb) return DatabaseKind::kOther;
  for (const KindCode& k : kKindCodes) {
    // Comparing a fixed four bytes needs no terminator in the header fields, and it keeps case
    // significant: "TEXt" is not "TEXT".
    if (std::memcmp(db.type, k.type, 4) == 0 &&
        std::memcmp(db.creator, k.creator, 4) == 0) {
      return k.kind;
    }
  }
  return DatabaseKind::kOther;
}

// The result points into the static table, so it stays valid for the whole run and the caller must
// not free it.
const ExportWriter* findExportWriter(DatabaseKind kind, ExportFormat format) {
  for (const ExportWriter& w : kExportWriters) {
    if (w.kind == kind && w.format == format) return &w;
  }
  return nullptr;
}

// The kind alone is enough here because each has at most one row; the row then tells the caller
// which format its files take. kDoc, kExpense and kOther have no row and give nullptr.
const ItemFilesWriter* findItemFilesWriter(DatabaseKind kind) {
  for (const ItemFilesWriter& w : kItemFilesWriters) {
    if (w.kind == kind) return &w;
  }
  return nullptr;
}

namespace {

// Two different nulls matter: a job without problems reports to stderr, while a job whose problems
// has a null stream reports nowhere.
std::FILE* problemStream(const ExportJob& job) {
  return job.problems != nullptr ? job.problems->stream : stderr;
}

}  // namespace

// Only prints. Unlike reportUnreadableRecords it leaves the damaged count alone, so it suits
// records that could still be read.
void reportRecordProblem(const ExportJob& job, int index, const char* what) {
  if (problemStream(job) == nullptr) return;
  // Flushing the output first keeps the message behind the text already written when both go to
  // the same place.
  std::fflush(job.out);
  std::fprintf(problemStream(job), "quorvex-export: %s: record %d: %s\n",
               job.displayName, index, what);
}

// The range includes both ends, so records 3 to 5 add 5 - 3 + 1 = 3 to the count and a single
// record adds 1.
void reportUnreadableRecords(const ExportJob& job, int first, int last,
                             const std::string& what) {
  // Counted before the stream is checked, so a job that prints no messages still learns how many
  // records were damaged.
  if (job.problems != nullptr) job.problems->damaged += last - first + 1;
  if (problemStream(job) == nullptr) return;
  std::fflush(job.out);
  if (first == last) {
    std::fprintf(problemStream(job), "quorvex-export: %s: record %d: %s\n",
                 job.displayName, first, what.c_str());
  } else {
    std::fprintf(problemStream(job),
                 "quorvex-export: %s: records %d to %d: %s\n", job.displayName,
                 first, last, what.c_str());
  }
}
