// The plain-text writers: Memo texts and Doc books in UTF-8.
#ifndef QUORVEX_EXPORT_TEXT_TEXT_KINDS_H_
#define QUORVEX_EXPORT_TEXT_TEXT_KINDS_H_

#include <string>

#include "export/export_job.h"

// Each memo's text followed by an empty line; a deleted memo (with
// --deleted) after a line "__DELETED__".
bool writeMemoText(const ExportJob& job, std::string* error);
// The book's text without NUL bytes and carriage returns.
bool writeDocText(const ExportJob& job, std::string* error);

#endif  // QUORVEX_EXPORT_TEXT_TEXT_KINDS_H_
