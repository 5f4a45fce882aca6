/*
 * Answers questions about formats and kinds from two constant tables. Names and extensions come
 * from kFormatNames, kind names and default formats from kKindDefaults, and lookups scan a table
 * from its first row. The strings returned are literals, so callers may keep the pointers. A new
 * format or kind needs its own row here, or it is answered with another's.
 */
#include "export/export_formats.h"

#include <cstring>

namespace {

struct FormatName {
  ExportFormat format;
  const char* name;
  const char* extension;
};

const FormatName kFormatNames[] = {
    {ExportFormat::kJson, "json", "json"}, {ExportFormat::kText, "text", "txt"},
    {ExportFormat::kIcs, "ics", "ics"},    {ExportFormat::kVcf, "vcf", "vcf"},
    {ExportFormat::kCsv, "csv", "csv"},
};

struct KindDefault {
  DatabaseKind kind;
  const char* name;
  ExportFormat format;
};

// One row per kind: its name in messages and its format by default.
const KindDefault kKindDefaults[] = {
    {DatabaseKind::kMemo, "Memo", ExportFormat::kText},
    {DatabaseKind::kDatebook, "Datebook", ExportFormat::kIcs},
    {DatabaseKind::kAddress, "Address", ExportFormat::kVcf},
    {DatabaseKind::kTodo, "ToDo", ExportFormat::kIcs},
    {DatabaseKind::kDoc, "Doc", ExportFormat::kText},
    {DatabaseKind::kCalendar, "Calendar", ExportFormat::kIcs},
    {DatabaseKind::kTasks, "Tasks", ExportFormat::kIcs},
    {DatabaseKind::kContacts, "Contacts", ExportFormat::kVcf},
    {DatabaseKind::kExpense, "Expense", ExportFormat::kJson},
    {DatabaseKind::kOther, "other", ExportFormat::kJson},
};

const FormatName& formatRow(ExportFormat format) {
  for (const FormatName& f : kFormatNames) {
    if (f.format == format) return f;
  }
  // A format without a row is answered as json, so the reference is valid.
  return kFormatNames[0];
}

const KindDefault& kindRow(DatabaseKind kind) {
  for (const KindDefault& k : kKindDefaults) {
    if (k.kind == kind) return k;
  }
  // Likewise, a kind without a row gets the Memo row, not the "other" one.
  return kKindDefaults[0];
}

}  // namespace

bool parseFormatName(const char* name, ExportFormat* format) {
  for (const FormatName& f : kFormatNames) {
    // The match is exact: "txt" and "JSON" are refused, and *format is then left untouched.
    if (std::strcmp(name, f.name) == 0) {
      *format = f.format;
      return true;
    }
  }
  return false;
}

const char* formatName(ExportFormat format) { return formatRow(format).name; }

const char* formatExtension(ExportFormat format) {
  return formatRow(format).extension;
}

const char* kindName(DatabaseKind kind) { return kindRow(kind).name; }

ExportFormat defaultFormatOf(DatabaseKind kind) { return kindRow(kind).format; }

bool formatHasWriter(ExportFormat format) {
  for (const KindDefault& k : kKindDefaults) {
    // One writer for a listed kind is enough; a kind missing from kKindDefaults is not tried.
    if (findExportWriter(k.kind, format) != nullptr) return true;
  }
  return false;
}
