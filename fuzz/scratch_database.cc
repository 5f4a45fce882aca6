/*
 * Keeps one file in a fresh temporary folder, overwritten for each input. makeScratchDatabase must
 * run first: it sets the path the others use.
 */
#include "fuzz/scratch_database.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

std::string databaseDir;
std::string databasePath;

}  // namespace

void makeScratchDatabase(const char* name) {
  const char* tmp = getenv("TMPDIR");
  std::string dir = std::string(tmp != nullptr && *tmp ? tmp : P_tmpdir) + "/" +
                    name + "-XXXXXX";
  if (mkdtemp(&dir[0]) == nullptr) abort();
  databaseDir = dir;
  databasePath = dir + "/db.pdb";
  // The file goes first, as rmdir takes only an empty folder. abort() skips this handler.
  atexit([] {
    unlink(databasePath.c_str());
    rmdir(databaseDir.c_str());
  });
}

const std::string& scratchDatabasePath() { return databasePath; }

void writeScratchDatabase(const uint8_t* data, size_t size) {
  FILE* file = fopen(databasePath.c_str(), "wb");
  if (file == nullptr) abort();
  if (size > 0 && fwrite(data, 1, size, file) != size) abort();
  // Buffered bytes may fail to reach the file only here.
  if (fclose(file) != 0) abort();
}
