// Runs the built quorvex in a fresh directory and captures what it writes.
#ifndef QUORVEX_TESTS_RUN_BINARY_H_
#define QUORVEX_TESTS_RUN_BINARY_H_

#include <set>
#include <string>
#include <vector>

#include "tests/pdb_writer.h"

// A fresh temporary directory, removed with everything in it at the end.
class Scratch {
 public:
  Scratch();
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const std::string& dir() const { return dir_; }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  void write(const std::string& name, const Bytes& bytes) const;
  void write(const std::string& name, const PdbFixture& db) const {
    write(name, db.build());
  }

 private:
  std::string dir_;
};

struct RunResult {
  int status = -1;     // exit status, or -1 when the process did not exit
  std::string out;     // standard output
  std::string err;     // standard error
  std::string merged;  // both streams sent to one file, in a second run
};

// Runs the binary in dir with args; TZ is unset unless tz is given. The
// binary is $QUORVEX_BIN when set, else the one this build made; a launcher
// in $QUORVEX_LAUNCHER (such as wine) runs it.
RunResult runQuorvex(const Scratch& dir, const std::vector<std::string>& args,
                     const char* tz = nullptr);
// The same without the second run: merged stays empty.
RunResult runQuorvexSeparately(const Scratch& dir,
                               const std::vector<std::string>& args,
                               const char* tz = nullptr);

// Convenience for the common case: one database named db.pdb.
RunResult convert(const PdbFixture& db, const std::vector<std::string>& options,
                  const char* tz = nullptr);

// Runs quorvex-export in dir with args ($QUORVEX_EXPORT_BIN when set, else
// the one this build made; $QUORVEX_LAUNCHER as above). merged stays empty.
RunResult runExport(const Scratch& dir, const std::vector<std::string>& args,
                    const char* tz = nullptr);

// Runs quorvex-export (never through a launcher) in dir with args and its
// standard output sent to outPath (such as /dev/full); with fileSizeLimit
// above 0, no file may grow past that many bytes, and a write past it fails
// (SIGXFSZ ignored). The error stream goes through a pipe, which the limit
// does not touch. out stays empty.
RunResult runExportLimited(const Scratch& dir,
                           const std::vector<std::string>& args,
                           const std::string& outPath,
                           unsigned long fileSizeLimit);

// Starts quorvex-export (never through a launcher) in dir with args and
// sends it signal after the delay. Returns its exit status, or minus the
// signal that ended it.
int runExportAndSignal(const Scratch& dir, const std::vector<std::string>& args,
                       unsigned delayMicroseconds, int signal);

// quorvex-export on one database named db.pdb, options before it.
RunResult exportDb(const PdbFixture& db,
                   const std::vector<std::string>& options);

// The bytes of a file; empty when it cannot be read.
std::string readFile(const std::string& path);

// The names of everything below dir, folders with a "/" after them, each
// led by prefix and the folders it lies in.
std::set<std::string> filesBelow(const std::string& dir,
                                 const std::string& prefix = "");

#endif  // QUORVEX_TESTS_RUN_BINARY_H_
