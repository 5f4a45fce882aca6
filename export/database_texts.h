// Every text of a database that its writers decode, in the order of the
// file: the name in its header, the category names, the Address labels,
// then each record's texts (a Doc book's whole text, record by record).
// The pass that chooses a database's character set, and counts what its
// decoder cannot read, before the first record is written.
#ifndef QUORVEX_EXPORT_DATABASE_TEXTS_H_
#define QUORVEX_EXPORT_DATABASE_TEXTS_H_

#include "charset/charset_evidence.h"
#include "export/export_job.h"

// A record that cannot be read is passed over: the writer reports it.
void takeDatabaseTexts(const ExportJob& job, DatabaseKind kind, TextSink* sink);

#endif  // QUORVEX_EXPORT_DATABASE_TEXTS_H_
