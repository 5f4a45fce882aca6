/*
 * Tells what a path names by asking the operating system for its attributes, never by opening it
 * for reading or writing. The Windows and POSIX halves define the same three functions, and the
 * name table at the end serves both. The functions share no state, so each answer holds only for
 * the moment of the call.
 */
#include "files/file_kind.h"

#include "files/native_path.h"

#if defined(_WIN32)

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <vector>

FileKind fileKindOf(const std::string& path) {
  const DWORD a = GetFileAttributesW(nativePath(path).c_str());
  if (a == INVALID_FILE_ATTRIBUTES) return FileKind::kMissing;
  if ((a & FILE_ATTRIBUTE_DIRECTORY) != 0) return FileKind::kFolder;
  // Access 0 asks for a handle that can only be queried, and the full sharing flags keep it from
  // getting in the way of other users of the file.
  const HANDLE h =
      CreateFileW(nativePath(path).c_str(), 0,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FileKind::kRegular;
  const DWORD type = GetFileType(h);
  CloseHandle(h);
  // Windows reports only these two special types here, so a block device, a socket or kOther never
  // comes out of this half.
  switch (type) {
    case FILE_TYPE_CHAR:
      return FileKind::kCharacterDevice;
    case FILE_TYPE_PIPE:
      return FileKind::kFifo;
    default:
      return FileKind::kRegular;
  }
}

bool isSymbolicLink(const std::string& path) {
  const DWORD a = GetFileAttributesW(nativePath(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES &&
         (a & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool linkDestination(const std::string& path, std::string* destination) {
  const HANDLE h =
      CreateFileW(nativePath(path).c_str(), 0,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  // A Windows path has at most 32767 units, so with its terminator it fits.
  std::vector<wchar_t> wide(32768);
  const DWORD n = GetFinalPathNameByHandleW(
      h, wide.data(), static_cast<DWORD>(wide.size()), FILE_NAME_NORMALIZED);
  CloseHandle(h);
  // On success n leaves out the terminator and is below the size; when the buffer is too small, n
  // is the size needed, hence the second test.
  if (n == 0 || n >= wide.size()) return false;
  // The first call only measures. As n is passed instead of -1, no terminator is counted and bytes
  // is the exact length of the string.
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(n), nullptr,
                          0, nullptr, nullptr);
  if (bytes <= 0) return false;
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(n), &utf8[0],
                      bytes, nullptr, nullptr);
  *destination = utf8;
  return true;
}

#else

#include <limits.h>
#include <sys/stat.h>

#include <cstdlib>

FileKind fileKindOf(const std::string& path) {
  struct stat s;
  if (stat(path.c_str(), &s) != 0) return FileKind::kMissing;
  if (S_ISREG(s.st_mode)) return FileKind::kRegular;
  if (S_ISDIR(s.st_mode)) return FileKind::kFolder;
  if (S_ISFIFO(s.st_mode)) return FileKind::kFifo;
  if (S_ISCHR(s.st_mode)) return FileKind::kCharacterDevice;
  if (S_ISBLK(s.st_mode)) return FileKind::kBlockDevice;
  if (S_ISSOCK(s.st_mode)) return FileKind::kSocket;
  return FileKind::kOther;
}

// lstat looks at the link itself, so a link to nothing is true here while fileKindOf, which
// follows it, says kMissing.
bool isSymbolicLink(const std::string& path) {
  struct stat s;
  return lstat(path.c_str(), &s) == 0 && S_ISLNK(s.st_mode);
}

bool linkDestination(const std::string& path, std::string* destination) {
  // Given no buffer, realpath allocates the result with malloc, so it must be freed once copied.
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return false;
  *destination = resolved;
  std::free(resolved);
  return true;
}

#endif

const char* fileKindName(FileKind kind) {
  switch (kind) {
    case FileKind::kMissing:
      return "missing";
    case FileKind::kRegular:
      return "a file";
    case FileKind::kFolder:
      return "a folder";
    case FileKind::kFifo:
      return "a FIFO";
    case FileKind::kCharacterDevice:
      return "a character device";
    case FileKind::kBlockDevice:
      return "a block device";
    case FileKind::kSocket:
      return "a socket";
    case FileKind::kOther:
      break;
  }
  return "no regular file";
}
