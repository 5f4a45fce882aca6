// Writes the seed corpora of the fuzz harnesses: the sample databases into
// the first folder, compressed Doc records behind a capacity into the
// second.
#include <cstdio>
#include <string>

#include "tests/doc_records.h"
#include "tests/pdb_writer.h"
#include "tests/sample_databases.h"

namespace {

// A decoder input: the capacity, big-endian, then the compressed bytes.
Bytes decompressSeed(uint16_t capacity, const Bytes& compressed) {
  Bytes b;
  appendBE16(b, capacity);
  return b + compressed;
}

bool saveDecompressSeeds(const std::string& dir) {
  const Bytes prose = compressDoc(sampleProse(2000, 7));
  bool ok = writeBytes(dir + "/prose", decompressSeed(8191, prose));
  ok = writeBytes(dir + "/prose-too-long", decompressSeed(1000, prose)) && ok;
  // Overlapping copies, a run of raw bytes, a space pair.
  const Bytes codes = bytesOf("abc") + backReference(3, 6) +
                      backReference(1, 10) + Bytes{0x02, 0x80, 0xFF, 0xC1};
  ok = writeBytes(dir + "/codes", decompressSeed(64, codes)) && ok;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: make_seeds DATABASE-FOLDER DECOMPRESS-FOLDER\n");
    return 2;
  }
  const bool databases = writeSampleDatabases(argv[1], false);
  const bool records = saveDecompressSeeds(argv[2]);
  return databases && records ? 0 : 1;
}
