// The names of the formats and kinds, and the format each kind gets when
// none is asked for.
#ifndef QUORVEX_EXPORT_EXPORT_FORMATS_H_
#define QUORVEX_EXPORT_EXPORT_FORMATS_H_

#include "export/export_job.h"

// "json", "text", "ics", "vcf"; false for any other name.
bool parseFormatName(const char* name, ExportFormat* format);
const char* formatName(ExportFormat format);
// The extension of the files written in a format, without the dot.
const char* formatExtension(ExportFormat format);

// "Memo", "Datebook", "Address", "ToDo", "Doc", "Calendar", "Tasks" or
// "other".
const char* kindName(DatabaseKind kind);

// The format of a kind when the command line names none.
ExportFormat defaultFormatOf(DatabaseKind kind);

// True when some kind has a writer in this format.
bool formatHasWriter(ExportFormat format);

#endif  // QUORVEX_EXPORT_EXPORT_FORMATS_H_
