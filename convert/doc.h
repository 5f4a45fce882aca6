#ifndef QUORVEX_CONVERT_DOC_H_
#define QUORVEX_CONVERT_DOC_H_

#include "pdb/palmdb.h"

// Doc e-texts (TEXt/REAd): a title line, then the text of records 1 on,
// plain or PalmDoc-compressed as record 0 says, without NULs and carriage
// returns.
void convertDoc(const PalmDb* db, int verbose, int markDeleted);

#endif  // QUORVEX_CONVERT_DOC_H_
