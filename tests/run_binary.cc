/*
 * Runs the built programs as child processes and hands back their exit status and output. startIn
 * does the fork, the change of directory and the exec, and each runner passes it a function that
 * sets up streams and environment in the child alone. runCaptured, on top of runOnce, sends the
 * streams to files in a Scratch of its own, apart from the directory the program works in.
 * runExportLimited and runExportAndSignal call startIn directly, because they need a pipe, a size
 * limit or a signal. Every child started is waited for before its runner returns.
 */
#include "tests/run_binary.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace {

std::string binaryPath() {
  const char* bin = getenv("QUORVEX_BIN");
  return bin != nullptr ? bin : QUORVEX_BINARY;
}

std::string exportBinaryPath() {
  const char* bin = getenv("QUORVEX_EXPORT_BIN");
  return bin != nullptr ? bin : QUORVEX_EXPORT_BINARY;
}

// A file that cannot be opened reads as an empty string, so a missing capture looks like a silent
// program.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// On Windows the error stream is in text mode, so each "\n" written to it
// reaches the file as "\r\n", while standard output is untranslated. With
// $QUORVEX_STDERR_CRLF set (the run of quorvex.exe under wine) a captured
// error stream is turned back, and so is the merged file, where a "\r\n"
// that the program wrote to standard output itself becomes "\n" as well.
std::string slurpErrorStream(const std::string& path) {
  std::string text = slurp(path);
  const char* crlf = getenv("QUORVEX_STDERR_CRLF");
  // Unset, empty or starting with "0" all mean that the text is kept as it is.
  if (crlf == nullptr || *crlf == '\0' || *crlf == '0') return text;
  size_t kept = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Drops a "\r" only directly before a "\n": "a\r\r\nb" becomes "a\r\nb", and a "\r" at the
    // very end stays.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    // kept never runs ahead of i, so the text can be packed in place.
    text[kept++] = text[i];
  }
  text.resize(kept);
  return text;
}

// Starts command in dir; in the child, prepare sets up the streams and the
// environment just before the program replaces it.
pid_t startIn(std::vector<std::string> command, const std::string& dir,
              const std::function<void()>& prepare) {
  // execvp wants writable, null-terminated pointers. They point into command, which is taken by
  // value for this and must not change after the loop.
  std::vector<char*> argv;
  for (std::string& a : command) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  // The child leaves through _exit alone, so it neither runs the test program's exit handlers nor
  // writes out its buffered output a second time. 125 stands for a failed setup, 126 for a program
  // that could not be started.
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(125);
    // Comes after the chdir, so a relative path opened in prepare is resolved in dir.
    prepare();
    execvp(argv[0], argv.data());
    _exit(126);
  }
  return pid;
}

// One run with stdout to outPath and stderr to errPath (the same path sends
// both streams to one open file, as a shell's 2>&1 does).
int runOnce(const std::string& binary, const std::string& dir,
            const std::vector<std::string>& args, const char* tz,
            const std::string& outPath, const std::string& errPath) {
  std::vector<std::string> command;
  // The launcher is one word, not split at spaces; the binary becomes its first argument. An empty
  // variable counts as none.
  if (const char* launcher = getenv("QUORVEX_LAUNCHER")) {
    if (*launcher) command.push_back(launcher);
  }
  command.push_back(binary);
  command.insert(command.end(), args.begin(), args.end());
  const pid_t pid = startIn(command, dir, [&] {
    // This runs in the child, so the TZ of the test process stays as it was.
    if (tz != nullptr) {
      setenv("TZ", tz, 1);
    } else {
      unsetenv("TZ");
    }
    const int in = open("/dev/null", O_RDONLY);
    // With one path for both streams the descriptor is shared, and with it the file position. Two
    // separate opens would each start at 0 and write over one another.
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err =
        errPath == outPath
            ? out
            : open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) _exit(125);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
  });
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit status and gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One run with each stream captured in a file of its own.
RunResult runCaptured(const std::string& binary, const std::string& dir,
                      const std::vector<std::string>& args, const char* tz);

}  // namespace

Scratch::Scratch() {
  const char* tmp = getenv("TMPDIR");
  std::string pattern =
      std::string(tmp && *tmp ? tmp : "/tmp") + "/quorvex-test-XXXXXX";
  // mkdtemp replaces the six X in place, so pattern holds the real name afterwards.
  if (mkdtemp(&pattern[0]) == nullptr)
    throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
}

Scratch::~Scratch() {
  std::error_code error;
  // The overload with an error code does not throw; an exception leaving a destructor would end
  // the whole test program.
  std::filesystem::remove_all(dir_, error);
  if (error)
    fprintf(stderr, "cannot remove %s: %s\n", dir_.c_str(),
            error.message().c_str());
}

void Scratch::write(const std::string& name, const Bytes& bytes) const {
  if (!writeBytes(path(name), bytes))
    throw std::runtime_error("cannot write " + name);
}

RunResult runQuorvexSeparately(const Scratch& dir,
                               const std::vector<std::string>& args,
                               const char* tz) {
  return runCaptured(binaryPath(), dir.dir(), args, tz);
}

// status, out and err come from the first run, merged from the second. Both work in the same dir,
// so the second run finds whatever files the first one left there.
RunResult runQuorvex(const Scratch& dir, const std::vector<std::string>& args,
                     const char* tz) {
  RunResult r = runQuorvexSeparately(dir, args, tz);
  Scratch capture;
  const std::string both = capture.path("merged");
  runOnce(binaryPath(), dir.dir(), args, tz, both, both);
  r.merged = slurpErrorStream(both);
  return r;
}

// The directory is gone once this returns; only the captured strings outlive it.
RunResult convert(const PdbFixture& db, const std::vector<std::string>& options,
                  const char* tz) {
  Scratch dir;
  dir.write("db.pdb", db);
  std::vector<std::string> args = options;
  args.push_back("db.pdb");
  return runQuorvex(dir, args, tz);
}

namespace {

// The captures lie outside dir, so a listing of dir shows no files of the harness.
RunResult runCaptured(const std::string& binary, const std::string& dir,
                      const std::vector<std::string>& args, const char* tz) {
  Scratch capture;
  const std::string out = capture.path("stdout");
  const std::string err = capture.path("stderr");
  RunResult r;
  r.status = runOnce(binary, dir, args, tz, out, err);
  r.out = slurp(out);
  r.err = slurpErrorStream(err);
  return r;
}

}  // namespace

RunResult runExport(const Scratch& dir, const std::vector<std::string>& args,
                    const char* tz) {
  return runCaptured(exportBinaryPath(), dir.dir(), args, tz);
}

RunResult runExportLimited(const Scratch& dir,
                           const std::vector<std::string>& args,
                           const std::string& outPath,
                           unsigned long fileSizeLimit) {
  int errors[2];
  if (pipe(errors) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> command = {exportBinaryPath()};
  command.insert(command.end(), args.begin(), args.end());
  const pid_t pid = startIn(command, dir.dir(), [&] {
    unsetenv("TZ");
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0) _exit(125);
    dup2(in, 0);
    dup2(out, 1);
    dup2(errors[1], 2);
    // The child has no use for the reading end; the parent alone reads.
    close(errors[0]);
    // Set last, once the streams are in place. An ignored signal stays ignored across exec, so the
    // program sees a failed write instead of being killed by SIGXFSZ.
    if (fileSizeLimit > 0) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit = {fileSizeLimit, fileSizeLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
    }
  });
  // While the parent holds a writing end open, read would never report the end and the loop below
  // would hang.
  close(errors[1]);
  RunResult r;
  // The pipe is emptied before waitpid. The other way round, a child that fills the pipe would
  // block on its write while the parent waits for it to exit.
  char chunk[4096];
  ssize_t n;
  while ((n = read(errors[0], chunk, sizeof chunk)) > 0) r.err.append(chunk, n);
  close(errors[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

RunResult exportDb(const PdbFixture& db,
                   const std::vector<std::string>& options) {
  Scratch dir;
  dir.write("db.pdb", db);
  std::vector<std::string> args = options;
  args.push_back("db.pdb");
  return runExport(dir, args);
}

std::string readFile(const std::string& path) { return slurp(path); }

std::set<std::string> filesBelow(const std::string& dir,
                                 const std::string& prefix) {
  std::set<std::string> names;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return names;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = dir + "/" + name;
    // Whether opendir succeeds decides between folder and file, so a folder that cannot be opened
    // is listed like a file. A folder "a" holding "b" gives "a/" and "a/b".
    DIR* sub = opendir(path.c_str());
    if (sub != nullptr) {
      closedir(sub);
      names.insert(prefix + name + "/");
      for (const std::string& n : filesBelow(path, prefix + name + "/")) {
        names.insert(n);
      }
    } else {
      names.insert(prefix + name);
    }
  }
  closedir(d);
  return names;
}

int runExportAndSignal(const Scratch& dir, const std::vector<std::string>& args,
                       unsigned delayMicroseconds, int signal) {
  std::vector<std::string> command = {exportBinaryPath()};
  command.insert(command.end(), args.begin(), args.end());
  const pid_t pid = startIn(command, dir.dir(), [] {
    const int null = open("/dev/null", O_RDWR);
    if (null < 0) _exit(125);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
  });
  usleep(delayMicroseconds);
  // The child has not been waited for yet, so its pid cannot have passed to another process even
  // if it has already ended; in that case its normal exit status is returned.
  kill(pid, signal);
  int status = 0;
  waitpid(pid, &status, 0);
  // Ended by SIGTERM, which is 15, gives -15. -1000 lies clear of any negated signal number.
  if (WIFSIGNALED(status)) return -WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}
