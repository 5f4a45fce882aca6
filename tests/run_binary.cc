#include "tests/run_binary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

std::string binaryPath() {
  const char* bin = getenv("QUORVEX_BIN");
  return bin != nullptr ? bin : QUORVEX_BINARY;
}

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
  if (crlf == nullptr || *crlf == '\0' || *crlf == '0') return text;
  size_t kept = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    text[kept++] = text[i];
  }
  text.resize(kept);
  return text;
}

// One run with stdout to outPath and stderr to errPath (the same path sends
// both streams to one open file, as a shell's 2>&1 does).
int runOnce(const std::string& dir, const std::vector<std::string>& args,
            const char* tz, const std::string& outPath,
            const std::string& errPath) {
  std::vector<std::string> command;
  if (const char* launcher = getenv("QUORVEX_LAUNCHER")) {
    if (*launcher) command.push_back(launcher);
  }
  command.push_back(binaryPath());
  command.insert(command.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : command) argv.push_back(&a[0]);
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(125);
    if (tz != nullptr) {
      setenv("TZ", tz, 1);
    } else {
      unsetenv("TZ");
    }
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err =
        errPath == outPath
            ? out
            : open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) _exit(125);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execvp(argv[0], argv.data());
    _exit(126);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

Scratch::Scratch() {
  const char* tmp = getenv("TMPDIR");
  std::string pattern =
      std::string(tmp && *tmp ? tmp : "/tmp") + "/quorvex-test-XXXXXX";
  if (mkdtemp(&pattern[0]) == nullptr)
    throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
}

Scratch::~Scratch() {
  std::error_code error;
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
  Scratch capture;
  const std::string out = capture.path("stdout");
  const std::string err = capture.path("stderr");
  RunResult r;
  r.status = runOnce(dir.dir(), args, tz, out, err);
  r.out = slurp(out);
  r.err = slurpErrorStream(err);
  return r;
}

RunResult runQuorvex(const Scratch& dir, const std::vector<std::string>& args,
                     const char* tz) {
  RunResult r = runQuorvexSeparately(dir, args, tz);
  Scratch capture;
  const std::string both = capture.path("merged");
  runOnce(dir.dir(), args, tz, both, both);
  r.merged = slurpErrorStream(both);
  return r;
}

RunResult convert(const PdbFixture& db, const std::vector<std::string>& options,
                  const char* tz) {
  Scratch dir;
  dir.write("db.pdb", db);
  std::vector<std::string> args = options;
  args.push_back("db.pdb");
  return runQuorvex(dir, args, tz);
}
