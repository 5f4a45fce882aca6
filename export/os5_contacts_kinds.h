// The writers of the Contacts database of Palm OS 5 handhelds and of the
// Expense database: Contacts as JSON and as vCards 3.0 (RFC 2426), Expense
// as JSON and as CSV (RFC 4180).
#ifndef QUORVEX_EXPORT_OS5_CONTACTS_KINDS_H_
#define QUORVEX_EXPORT_OS5_CONTACTS_KINDS_H_

#include <string>

#include "export/export_job.h"

bool writeContactsJson(const ExportJob& job, std::string* error);
bool writeContactsVcf(const ExportJob& job, std::string* error);
bool writeExpenseJson(const ExportJob& job, std::string* error);
// A header line, then one line per expense; lines end in CR LF.
bool writeExpenseCsv(const ExportJob& job, std::string* error);

#endif  // QUORVEX_EXPORT_OS5_CONTACTS_KINDS_H_
