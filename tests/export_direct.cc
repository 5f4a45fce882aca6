/*
 * Runs an export writer inside the test process and collects everything it produces. The fixture
 * goes to a scratch file and is opened as a database, and the writer is given a job that ties that
 * database, a UTF-8 decoder and a temporary output file together. While it runs, the process's
 * error stream points at a second temporary file. Both files are then read back, and the report
 * lines lose their program and database prefix.
 */
#include "tests/export_direct.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "tests/run_binary.h"

namespace {

std::string contentsOf(std::FILE* file) {
  // The size is the current file position, so the file must still stand at the end of what was
  // written.
  std::string text(static_cast<size_t>(std::ftell(file)), '\0');
  std::rewind(file);
  text.resize(std::fread(&text[0], 1, text.size(), file));
  return text;
}

// The writer's lines on the error stream without the program name and the
// database's name: "quorvex-export: db.pdb: record 3: ..." is "record 3: ...".
std::string withoutPrefix(const std::string& lines) {
  static const std::string kPrefix = "quorvex-export: db.pdb: ";
  std::string out;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) {
    out += (line.compare(0, kPrefix.size(), kPrefix) == 0
                ? line.substr(kPrefix.size())
                : line) +
           "\n";
  }
  return out;
}

}  // namespace

DirectExport exportDirect(const PdbFixture& db, WriteDatabase write,
                          const ExportSettings& settings) {
  DirectExport result;
  Scratch scratch;
  scratch.write("db.pdb", db);
  PalmDb* opened = openPalmDb(scratch.path("db.pdb").c_str());
  std::string why;
  std::unique_ptr<TextDecoder> decoder = makeTextDecoder("UTF-8", &why);
  if (opened == nullptr || decoder == nullptr) {
    result.error = "cannot open the fixture: " + why;
    return result;
  }
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  const ExportJob job{opened, "db.pdb", decoder.get(), &settings, out};
  // The records reported go to the error stream, here to err.
  std::fflush(stderr);
  // The copy of the descriptor is what lets the error stream be put back after the writer returns.
  const int savedErr = dup(fileno(stderr));
  dup2(fileno(err), fileno(stderr));
  result.ok = write(job, &result.error);
  std::fflush(stderr);
  dup2(savedErr, fileno(stderr));
  close(savedErr);
  closePalmDb(opened);
  result.out = contentsOf(out);
  result.problems = withoutPrefix(contentsOf(err));
  std::fclose(out);
  std::fclose(err);
  return result;
}
