// Output files that appear only when complete: written under a temporary
// name in the folder of the target and renamed to it at the end, so that an
// interrupted run never leaves half a file; a signal that ends the program
// removes the temporary file. Paths are UTF-8 on every platform.
#ifndef QUORVEX_FILES_PENDING_FILE_H_
#define QUORVEX_FILES_PENDING_FILE_H_

#include <cstdio>
#include <string>

class PendingFile {
 public:
  PendingFile() = default;
  ~PendingFile() { discard(); }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Creates the temporary file beside target. False, with *error saying
  // why, when it cannot be created.
  bool open(const std::string& target, std::string* error);
  // Creates target itself, exclusively, as the file to write: until
  // commit, a signal or a failure removes it. False when it cannot be
  // created; *exists then tells whether the name is taken (as the file
  // system compares names), in which case *error is left alone.
  bool claim(const std::string& target, bool* exists, std::string* error);
  std::FILE* stream() const { return stream_; }

  // Closes the temporary file and gives it the target's name (a claimed
  // target has it already). Without replace an existing target stays as
  // it is, and that is an error; with it, only a regular file is replaced
  // (not a link, a FIFO, a folder...). On failure the temporary file is
  // removed.
  bool commit(bool replace, std::string* error);

  // The same under another name in the target's folder. Without replace,
  // a name that is taken sets *exists and leaves the file as it is, to be
  // given another name or discarded.
  bool commitAs(const std::string& target, bool replace, bool* exists,
                std::string* error);

  // Closes and removes the temporary file; harmless when there is none.
  void discard();

 private:
  // Closes the stream, checked; on failure the file is removed.
  bool close(std::string* error);

  std::string target_;
  std::string temporary_;
  std::FILE* stream_ = nullptr;
  bool claimed_ = false;  // the file is the target itself
};

// What tells a file apart from every other one: its volume and its number
// there.
struct FileIdentity {
  unsigned long long volume = 0;
  unsigned long long file = 0;
  bool operator<(const FileIdentity& o) const {
    return volume != o.volume ? volume < o.volume : file < o.file;
  }
};
// False when path names nothing that can be looked at.
bool fileIdentityOf(const std::string& path, FileIdentity* identity);

// Whether something (file, folder, link) has that name.
bool pathExists(const std::string& path);
bool isDirectory(const std::string& path);

// Makes the folder unless it exists already. False, with *error saying why,
// when it cannot be made or the name is taken by something else.
bool makeDirectory(const std::string& path, std::string* error);

// The same with every missing folder on the way; *error names the folder
// that could not be made.
bool makeDirectories(const std::string& path, std::string* error);

#endif  // QUORVEX_FILES_PENDING_FILE_H_
