#include "tests/export_direct.h"

#include <cstdio>

#include "tests/run_binary.h"

namespace {

class PassThroughDecoder : public TextDecoder {
 public:
  void appendUtf8(const uint8_t* bytes, size_t length,
                  std::string* out) const override {
    out->append(reinterpret_cast<const char*>(bytes), length);
  }
};

std::string* collectedProblems = nullptr;

}  // namespace

void reportRecordProblem(const ExportJob& /*job*/, int index,
                         const char* what) {
  if (collectedProblems == nullptr) return;
  *collectedProblems += "record " + std::to_string(index) + ": " + what + "\n";
}

DirectExport exportDirect(const PdbFixture& db, WriteDatabase write,
                          const ExportSettings& settings) {
  DirectExport result;
  Scratch scratch;
  scratch.write("db.pdb", db);
  PalmDb* opened = openPalmDb(scratch.path("db.pdb").c_str());
  if (opened == nullptr) {
    result.error = "cannot open the fixture";
    return result;
  }
  PassThroughDecoder decoder;
  std::FILE* out = std::tmpfile();
  const ExportJob job{opened, "db.pdb", &decoder, &settings, out};
  collectedProblems = &result.problems;
  result.ok = write(job, &result.error);
  collectedProblems = nullptr;
  closePalmDb(opened);
  result.out.resize(static_cast<size_t>(std::ftell(out)));
  std::rewind(out);
  result.out.resize(std::fread(&result.out[0], 1, result.out.size(), out));
  std::fclose(out);
  return result;
}
