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
  std::FILE* stream() const { return stream_; }

  // Closes the temporary file and gives it the target's name. Without
  // replace an existing target stays as it is, and that is an error; with
  // it, only a regular file is replaced (not a link, a FIFO, a folder...).
  // On failure the temporary file is removed.
  bool commit(bool replace, std::string* error);

  // Closes and removes the temporary file; harmless when there is none.
  void discard();

 private:
  std::string target_;
  std::string temporary_;
  std::FILE* stream_ = nullptr;
};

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
