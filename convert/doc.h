#ifndef QUORVEX_CONVERT_DOC_H_
#define QUORVEX_CONVERT_DOC_H_

#include <cstdint>

#include "pdb/palmdb.h"

// Doc e-texts (TEXt/REAd): a title line, then the text of records 1 on,
// plain or PalmDoc-compressed as record 0 says, without NULs and carriage
// returns.
void convertDoc(const PalmDb* db, int verbose, int markDeleted);

// Fills the free room of the output buffer, where plain records are read
// and compressed ones expanded, with fill (zero at program start); for
// harnesses that convert many databases in one process.
void resetDocState(uint8_t fill);

#endif  // QUORVEX_CONVERT_DOC_H_
