/*
 * Writes output under a provisional name and gives it the final one only after every write has
 * been checked. PendingFile starts with open or claim, which create the file exclusively and arm
 * its removal on a signal; the caller writes to the stream, and commit or commitAs closes, moves
 * and disarms. A non-empty temporary_ means there is a file that discard must remove, and claimed_
 * means that file is the target itself. The signal handler holds one path for the whole process,
 * so only the file armed last is covered. The platform halves supply the same helpers, which
 * report through errno or an error text.
 */
#include "files/pending_file.h"

#include <cerrno>
#include <cstring>

#include "files/file_kind.h"
#include "files/interrupt_cleanup.h"
#include "files/native_path.h"

#if defined(_WIN32)

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace {

// Both codes for a taken name become the text of EEXIST, because commit and commitAs recognise
// that case by comparing the text moveInto returns.
std::string lastErrorText() {
  const DWORD code = GetLastError();
  if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) {
    return std::strerror(EEXIST);
  }
  return "Windows error " + std::to_string(code);
}

// CREATE_NEW: the name is ours alone. Shared for deletion, so that an
// interrupt can remove the file while it is open (see interrupt_cleanup).
// Windows keeps no mode bits worth carrying over to a replacement.
std::FILE* createExclusive(const std::string& path,
                           const std::string& = std::string()) {
  const HANDLE handle =
      CreateFileW(nativePath(path).c_str(), GENERIC_WRITE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    // Callers decide by errno as on POSIX: open tries another name on EEXIST and names the missing
    // folder on ENOENT, and claim sets *exists on EEXIST.
    const DWORD code = GetLastError();
    errno = code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS ? EEXIST
            : code == ERROR_ACCESS_DENIED                             ? EACCES
            : code == ERROR_PATH_NOT_FOUND                            ? ENOENT
                                                                      : EIO;
    return nullptr;
  }
  // From here the descriptor owns the handle. Only when this call fails must the handle be closed
  // directly; later, closing the descriptor or the stream closes it too.
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle),
                                 _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    errno = EIO;
    return nullptr;
  }
  std::FILE* stream = _fdopen(fd, "wb");
  if (stream == nullptr) _close(fd);
  return stream;
}

bool moveInto(const std::string& from, const std::string& to, bool replace,
              std::string* error) {
  // Without the flag the move itself fails when the name is taken, so no separate check is needed
  // that another process could slip past.
  const DWORD flags = replace ? MOVEFILE_REPLACE_EXISTING : 0;
  if (MoveFileExW(nativePath(from).c_str(), nativePath(to).c_str(), flags)) {
    return true;
  }
  *error = lastErrorText();
  return false;
}

bool removeFile(const std::string& path) {
  return _wremove(nativePath(path).c_str()) == 0;
}

unsigned processId() { return static_cast<unsigned>(GetCurrentProcessId()); }

}  // namespace

bool pathExists(const std::string& path) {
  return GetFileAttributesW(nativePath(path).c_str()) !=
         INVALID_FILE_ATTRIBUTES;
}

bool isDirectory(const std::string& path) {
  const DWORD a = GetFileAttributesW(nativePath(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool fileIdentityOf(const std::string& path, FileIdentity* identity) {
  // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder, so folders have an identity
  // too.
  const HANDLE file =
      CreateFileW(nativePath(path).c_str(), 0,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  if (!known) return false;
  identity->volume = info.dwVolumeSerialNumber;
  // The cast comes before the shift because the high half is a 32-bit value: high 1 and low 5 give
  // 4294967301.
  identity->file = static_cast<unsigned long long>(info.nFileIndexHigh) << 32 |
                   info.nFileIndexLow;
  return true;
}

bool makeDirectory(const std::string& path, std::string* error) {
  if (CreateDirectoryW(nativePath(path).c_str(), nullptr)) return true;
  if (isDirectory(path)) return true;
  *error = lastErrorText();
  return false;
}

#else

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

mode_t fileModeUnderUmask() {
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The finished file gets the mode any new file would get or, when it
// replaces a file, that file's mode, owner and group as far as the process
// may give them.
std::FILE* createExclusive(const std::string& path,
                           const std::string& target = std::string()) {
  // Mode 0600 keeps other users out until the final owner and mode are set below.
  const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
  if (fd < 0) return nullptr;
  struct stat replaced;
  if (stat(target.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode)) {
    // Giving a file to another owner usually takes privileges, so the group alone is tried next
    // (-1 leaves the owner as it is). If that fails as well, the file stays with the owner and
    // group it was created with.
    if (fchown(fd, replaced.st_uid, replaced.st_gid) != 0) {
      const int ignored = fchown(fd, static_cast<uid_t>(-1), replaced.st_gid);
      static_cast<void>(ignored);
    }
    // Must follow fchown, which may clear the set-user-ID and set-group-ID bits. The mask 07777
    // keeps the permission and special bits and drops the file type.
    fchmod(fd, replaced.st_mode & 07777);
  } else {
    fchmod(fd, fileModeUnderUmask());
  }
  std::FILE* stream = fdopen(fd, "wb");
  if (stream == nullptr) ::close(fd);
  return stream;
}

// Without replace, link() gives the file its name only if the name is
// free; where the file system has no links, a check and rename do.
bool moveInto(const std::string& from, const std::string& to, bool replace,
              std::string* error) {
  if (!replace) {
    if (link(from.c_str(), to.c_str()) == 0) {
      // The file now has both names, and dropping the temporary one completes the move.
      unlink(from.c_str());
      return true;
    }
    if (errno == EEXIST || pathExists(to)) {
      *error = std::strerror(EEXIST);
      return false;
    }
  }
  // Reached with replace, or when link failed though the name looked free. rename swaps the new
  // file in as one step, so readers see either the old file or the new one.
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  *error = std::strerror(errno);
  return false;
}

bool removeFile(const std::string& path) { return unlink(path.c_str()) == 0; }

unsigned processId() { return static_cast<unsigned>(getpid()); }

}  // namespace

bool pathExists(const std::string& path) {
  struct stat s;
  // lstat does not follow links, so a link to nothing still counts as a taken name.
  return lstat(path.c_str(), &s) == 0;
}

bool isDirectory(const std::string& path) {
  struct stat s;
  return stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

bool fileIdentityOf(const std::string& path, FileIdentity* identity) {
  struct stat s;
  // stat follows links, so a link and the file it leads to have the same identity.
  if (stat(path.c_str(), &s) != 0) return false;
  identity->volume = static_cast<unsigned long long>(s.st_dev);
  identity->file = static_cast<unsigned long long>(s.st_ino);
  return true;
}

bool makeDirectory(const std::string& path, std::string* error) {
  if (mkdir(path.c_str(), 0777) == 0) return true;
  // Saved because the check below may overwrite errno. EEXIST at this point means that something
  // other than a folder has the name, which ENOTDIR says more clearly.
  const int cause = errno;
  if (isDirectory(path)) return true;
  *error = std::strerror(cause == EEXIST ? ENOTDIR : cause);
  return false;
}

#endif

namespace {

// ".NAME.PID-N.part" in the target's folder.
std::string temporaryNameFor(const std::string& target, unsigned attempt) {
  const size_t slash = target.find_last_of("/\\");
  // For "out/a.csv", process 42 and attempt 0 the result is "out/.a.csv.42-0.part". Staying in the
  // same folder lets the later move be a plain rename.
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  return target.substr(0, nameStart) + "." + target.substr(nameStart) + "." +
         std::to_string(processId()) + "-" + std::to_string(attempt) + ".part";
}

constexpr unsigned kTemporaryAttempts = 100;

std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return ".";
  // "/a.csv" gives "/", not an empty string; "out/a.csv" gives "out".
  return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

}  // namespace

bool PendingFile::claim(const std::string& target, bool* exists,
                        std::string* error) {
  discard();
  *exists = false;
  target_ = target;
  // With the target as the temporary name, discard and the signal handler remove a claimed file
  // like any other.
  temporary_ = target;
  removeOnInterrupt(temporary_);
  stream_ = createExclusive(temporary_);
  if (stream_ != nullptr) {
    claimed_ = true;
    return true;
  }
  const int cause = errno;
  keepOnInterrupt();
  // The file of that name is not ours, so it must be forgotten here, or the next discard would
  // delete it.
  temporary_.clear();
  if (cause == EEXIST) {
    *exists = true;
    return false;
  }
  *error = target + ": " + std::strerror(cause);
  return false;
}

bool PendingFile::open(const std::string& target, std::string* error) {
  discard();
  target_ = target;
  for (unsigned attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    temporary_ = temporaryNameFor(target, attempt);
    // Armed before the file exists, so that no signal can come between its
    // creation and the arming; the name holds our process id, so a file of
    // that name that is not ours is a leftover of an earlier process.
    removeOnInterrupt(temporary_);
    stream_ = createExclusive(temporary_, target);
    if (stream_ != nullptr) return true;
    // Kept across the disarming, since both the retry test and the message below depend on errno.
    const int cause = errno;
    keepOnInterrupt();
    errno = cause;
    // Only a taken name is worth another attempt. After 100 taken names the loop ends with EEXIST
    // still in errno, and the general message reports it.
    if (errno != EEXIST) break;
  }
  if (errno == ENOENT) {
    *error = "cannot create " + target + ": the folder " + folderOf(target) +
             " does not exist";
  } else {
    *error = std::string("cannot create a file beside ") + target + ": " +
             std::strerror(errno);
  }
  temporary_.clear();
  return false;
}

bool PendingFile::close(std::string* error) {
  // commitAs comes here again with the stream already closed when an earlier name was taken.
  if (stream_ == nullptr) return true;
  // A write that failed leaves its mark on the stream, which fclose does
  // not report.
  errno = 0;
  int cause = std::fflush(stream_) != 0 ? errno : 0;
  // The mark may come from a write long ago whose errno is lost, so EIO stands in for it.
  if (cause == 0 && std::ferror(stream_)) cause = EIO;
  errno = 0;
  // fclose runs even after an earlier failure, so the stream is released in every case, but the
  // first cause is the one reported.
  if (std::fclose(stream_) != 0 && cause == 0) cause = errno != 0 ? errno : EIO;
  stream_ = nullptr;
  if (cause == 0) return true;
  *error = std::string("cannot write the output: ") + std::strerror(cause);
  discard();
  return false;
}

bool PendingFile::commit(bool replace, std::string* error) {
  if (stream_ == nullptr) {
    *error = "no file to finish";
    return false;
  }
  // Only a regular file is ever replaced; a link is not followed here.
  if (replace && !claimed_ && pathExists(target_)) {
    // The link test is needed separately because fileKindOf follows links and would call a link to
    // a regular file regular.
    const bool link = isSymbolicLink(target_);
    const FileKind kind = fileKindOf(target_);
    if (link || kind != FileKind::kRegular) {
      *error = target_ + " is " +
               (link ? "a symbolic link" : fileKindName(kind)) +
               ", not a regular file; it is not replaced";
      discard();
      return false;
    }
  }
  if (!close(error)) return false;
  std::string why;
  // A claimed file already has its final name, so closing and disarming are all it needs.
  if (!claimed_ && !moveInto(temporary_, target_, replace, &why)) {
    *error = target_ + ": " + why;
    if (!replace && why == std::strerror(EEXIST)) {
      *error = target_ + " exists (--force replaces it)";
    }
    discard();
    return false;
  }
  // Disarmed only after the move, so a signal up to then still removes the temporary file.
  // Clearing temporary_ next keeps the destructor from removing anything.
  keepOnInterrupt();
  temporary_.clear();
  claimed_ = false;
  return true;
}

bool PendingFile::commitAs(const std::string& target, bool replace,
                           bool* exists, std::string* error) {
  *exists = false;
  // Tests temporary_ and not stream_, because after a taken name the stream is closed while the
  // file still waits for another name.
  if (temporary_.empty() || claimed_) {
    *error = "no file to finish";
    return false;
  }
  if (!close(error)) return false;
  std::string why;
  if (!moveInto(temporary_, target, replace, &why)) {
    if (!replace && why == std::strerror(EEXIST)) {
      *exists = true;
      return false;
    }
    *error = target + ": " + why;
    discard();
    return false;
  }
  keepOnInterrupt();
  temporary_.clear();
  return true;
}

bool makeDirectories(const std::string& path, std::string* error) {
  // The search starts at index 1 so that a leading separator does not yield an empty parent.
  // "/a/b/c" makes "/a" and "/a/b" in the loop and the whole path after it.
  for (size_t at = path.find_first_of("/\\", 1); at != std::string::npos;
       at = path.find_first_of("/\\", at + 1)) {
    const std::string parent = path.substr(0, at);
    // A parent such as "C:" is a drive and cannot be made.
    if (parent.empty() || parent.back() == ':' || isDirectory(parent)) {
      continue;
    }
    if (!makeDirectory(parent, error)) {
      *error = parent + ": " + *error;
      return false;
    }
  }
  // A path of separators alone is a root, and an empty path also ends here; neither leaves a
  // folder to make.
  if (path.find_last_not_of("/\\") == std::string::npos) return true;
  if (!makeDirectory(path, error)) {
    *error = path + ": " + *error;
    return false;
  }
  return true;
}

// Serves the destructor, the failure paths and the start of open and claim, so it must work in
// every state and when called twice. The stream is closed before the file is removed, and errors
// are ignored because the content is being thrown away.
void PendingFile::discard() {
  if (stream_ != nullptr) {
    std::fclose(stream_);
    stream_ = nullptr;
  }
  if (!temporary_.empty()) {
    // Disarmed before the removal, so that the handler no longer holds a name that is about to
    // become free.
    keepOnInterrupt();
    removeFile(temporary_);
    temporary_.clear();
  }
  claimed_ = false;
}
