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

#endif  // QUORVEX_DRIVER_EXPORT_TARGET_H_
