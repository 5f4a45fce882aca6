// The one file a fuzz harness writes each input to, so that the program's
// reader opens it as it opens a user's database. It lies in a folder of its
// own under TMPDIR, removed when the harness ends.
#ifndef QUORVEX_FUZZ_SCRATCH_DATABASE_H_
#define QUORVEX_FUZZ_SCRATCH_DATABASE_H_

#include <cstddef>
#include <cstdint>
#include <string>

// Makes the folder; name is the start of its name. Aborts on failure.
void makeScratchDatabase(const char* name);

const std::string& scratchDatabasePath();

// Replaces the file's bytes with the input. Aborts on failure.
void writeScratchDatabase(const uint8_t* data, size_t size);

#endif  // QUORVEX_FUZZ_SCRATCH_DATABASE_H_
