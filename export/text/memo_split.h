// Memo databases as one text file per memo: in dir, a folder per category
// (named after it, "Unfiled" and the like), and in it a file per memo
// named from its first line, made safe and unique. A deleted memo (with
// --deleted) gets " (deleted)" after its name.
#ifndef QUORVEX_EXPORT_TEXT_MEMO_SPLIT_H_
#define QUORVEX_EXPORT_TEXT_MEMO_SPLIT_H_

#include <string>

#include "export/export_job.h"

// Writes the files; an existing one is replaced only with replace. False,
// with *error saying why, at the first file or folder that cannot be
// written: the memos written before it stay.
bool writeMemoSplit(const ExportJob& job, const std::string& dir, bool replace,
                    std::string* error);

#endif  // QUORVEX_EXPORT_TEXT_MEMO_SPLIT_H_
