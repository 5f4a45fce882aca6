// What a path names, looked at before anything is opened: a database must be
// a regular file (opening a FIFO would wait for a writer), and an output file
// is written into directly, replaced, or refused by what it is.
#ifndef QUORVEX_FILES_FILE_KIND_H_
#define QUORVEX_FILES_FILE_KIND_H_

#include <string>

enum class FileKind {
  kMissing,
  kRegular,
  kFolder,
  kFifo,
  kCharacterDevice,  // terminals among them
  kBlockDevice,
  kSocket,
  kOther,
};

// What path names, symbolic links followed; kMissing when nothing does (a
// link to nothing included).
FileKind fileKindOf(const std::string& path);

// "a folder", "a FIFO", "a device"...: for messages that say what a path is
// instead of a file.
const char* fileKindName(FileKind kind);

// Whether path itself is a symbolic link.
bool isSymbolicLink(const std::string& path);

// The path of the file a symbolic link leads to, following every link on
// the way; false when the link leads to nothing.
bool linkDestination(const std::string& path, std::string* destination);

#endif  // QUORVEX_FILES_FILE_KIND_H_
