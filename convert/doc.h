#ifndef QUORVEX_CONVERT_DOC_H_
#define QUORVEX_CONVERT_DOC_H_

#include "pdb/palmdb.h"

// Doc e-texts (TEXt/REAd): a title line, then the text of records 1 on,
// plain or PalmDoc-compressed as record 0 says, without NULs and carriage
// returns.
void convertDoc(const PalmDb* db, int verbose, int markDeleted);

// Clears the buffer that compressed records expand into, as at program
// start; for harnesses that convert many databases in one process.
void resetDocState();

#endif  // QUORVEX_CONVERT_DOC_H_
