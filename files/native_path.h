// Paths as the platform's file functions take them: on Windows the wide
// form of the UTF-8 path (a path that is no valid UTF-8 is taken in the
// ANSI code page), elsewhere the bytes themselves.
#ifndef QUORVEX_FILES_NATIVE_PATH_H_
#define QUORVEX_FILES_NATIVE_PATH_H_

#include <cstdio>
#include <string>

#if defined(_WIN32)
// Long paths (248 units and more) absolute and with the prefix \\?\ that
// lets Windows take them.
std::wstring nativePath(const std::string& utf8);
std::wstring longPathForm(const std::wstring& path);
#else
inline const std::string& nativePath(const std::string& path) { return path; }
#endif

// Opens a file for writing or reading ("wb", "rb") by a UTF-8 path.
std::FILE* openFile(const std::string& path, const char* mode);

#endif  // QUORVEX_FILES_NATIVE_PATH_H_
