// Opening a database file for reading, untranslated, by a path in UTF-8.
#ifndef QUORVEX_PDB_FILE_OPEN_H_
#define QUORVEX_PDB_FILE_OPEN_H_

#include <cstdio>

// Returns the open stream, or nullptr. On Windows the UTF-8 path is turned
// into the wide path that names any file; a path that is no valid UTF-8 is
// tried as it stands, in the ANSI code page. Elsewhere the bytes of the path
// are the name.
FILE* openForReading(const char* path);

#endif  // QUORVEX_PDB_FILE_OPEN_H_
