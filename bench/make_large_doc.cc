// Writes a Doc e-text of the given number of records (32767 by default, the
// most a database holds) into FOLDER three times over: compressed.pdb,
// plain.pdb, and text.txt with the text they both decode to.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/doc_records.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    fprintf(stderr, "usage: make_large_doc FOLDER [RECORDS]\n");
    return 2;
  }
  const std::string dir = argv[1];
  const long records = argc == 3 ? strtol(argv[2], nullptr, 10) : 32767;
  if (records < 1 || records > 32767) {
    fprintf(stderr, "make_large_doc: RECORDS must be 1 to 32767\n");
    return 2;
  }
  const Bytes text =
      sampleProse(static_cast<size_t>(records - 1) * kDocRecordTextSize);
  const bool ok =
      writeBytes(dir + "/text.txt", text) &&
      writeBytes(dir + "/plain.pdb",
                 docBook("Large plain", text, kDocPlain).build()) &&
      writeBytes(dir + "/compressed.pdb",
                 docBook("Large compressed", text, kDocCompressed).build());
  return ok ? 0 : 1;
}
