// What a path names, looked at before anything is opened: a database must be
// a regular file (opening a FIFO would wait for a writer), and an output file
// is written into directly, replaced, or refused by what it is.
#ifndef QUORVEX_FILES_FILE_KIND_H_
#define QUORVEX_FILES_FILE_KIND_H_

#include <cstdint>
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

// What tells one file from another whatever its name: device and inode, or
// on Windows the volume and the file index.
struct FileIdentity {
  bool known = false;
  uint64_t device = 0;
  uint64_t file = 0;

  bool operator==(const FileIdentity& o) const {
    return known && o.known && device == o.device && file == o.file;
  }
};

FileIdentity fileIdentityOf(const std::string& path);

#endif  // QUORVEX_FILES_FILE_KIND_H_
