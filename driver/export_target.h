// Where the document of each database goes.
#ifndef QUORVEX_DRIVER_EXPORT_TARGET_H_
#define QUORVEX_DRIVER_EXPORT_TARGET_H_

#include <string>

// The file name of a path without its folder: "db/MemoDB.pdb" gives
// "MemoDB.pdb" (either slash on Windows).
std::string baseName(const std::string& path);

// The file in dir for a database: its file name with the extension
// replaced, "DIR/MemoDB.txt" for "db/MemoDB.pdb"; a name without extension
// gets one.
std::string fileInFolder(const std::string& dir, const std::string& database,
                         const char* extension);

// What becomes of an output path: standard output ("-"), written into as
// it is (a FIFO, a terminal or another character device), created, replaced
// (a regular file, with --force), or refused with a reason.
enum class TargetAction {
  kStandardOutput,
  kWriteInto,
  kCreate,
  kReplace,
  kRefuse
};

struct OutputTarget {
  TargetAction action;
  // The file to write: a symbolic link's destination, so that the link
  // stays and the file it names is replaced beside itself.
  std::string path;
  std::string refusal;  // for kRefuse: one line, the path named
};

OutputTarget resolveOutputTarget(const std::string& path, bool force);

// Whether a path ends in a folder separator: "out/" names a folder.
bool endsInSeparator(const std::string& path);

#endif  // QUORVEX_DRIVER_EXPORT_TARGET_H_
