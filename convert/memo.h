#ifndef QUORVEX_CONVERT_MEMO_H_
#define QUORVEX_CONVERT_MEMO_H_

#include "pdb/palmdb.h"

// Memo databases (DATA/memo): the text of each record, each followed by a
// line feed; the category block under showAppInf, a separator line ahead of
// each record under separator, deleted records marked under markDeleted.
void convertMemo(const PalmDb* db, int verbose, int markDeleted, int showAppInf,
                 int separator);

// Zeroes the AppInfo buffer, as at program start, for a process that
// converts more than one database.
void resetMemoState();

#endif  // QUORVEX_CONVERT_MEMO_H_
