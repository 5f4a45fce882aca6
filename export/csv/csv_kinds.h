// The CSV writers (RFC 4180): a header line, then one line per record,
// each ended by CR LF; UTF-8 throughout.
#ifndef QUORVEX_EXPORT_CSV_CSV_KINDS_H_
#define QUORVEX_EXPORT_CSV_CSV_KINDS_H_

#include <string>

#include "export/export_job.h"

// Expense records: date, category, type, payment, currency, amount,
// vendor, city, attendees, note.
bool writeExpenseCsv(const ExportJob& job, std::string* error);

#endif  // QUORVEX_EXPORT_CSV_CSV_KINDS_H_
