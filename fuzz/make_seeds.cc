// Writes the seed corpora of the fuzz harnesses: databases of every kind
// into the first folder (the sound ones of the sweep test, and others with
// the odd corners of each kind), compressed Doc records behind a capacity
// into the second.
#include <cstdio>
#include <string>

#include "tests/address_records.h"
#include "tests/datebook_records.h"
#include "tests/doc_records.h"
#include "tests/memo_records.h"
#include "tests/pdb_writer.h"
#include "tests/sound_databases.h"

namespace {

bool save(const std::string& path, const Bytes& bytes) {
  return writeBytes(path, bytes);
}

// A name that fills its slot, a record without its NUL.
PdbFixture memoSeed() {
  PdbFixture db = memoDb();
  CategoryBlock categories;
  categories.names[0] = "Unfiled";
  categories.names[1] = "Business";
  categories.names[2] = "0123456789abcdef";  // fills its slot, no NUL
  categories.ids = {0, 1, 2};
  categories.lastUniqueID = 2;
  db.appInfo = categories.build() + Bytes(3, 0);
  db.addRecord(textz("Shopping\n- bread\n- milk"), 0x01);
  db.addRecord(textz(""), 0x82);
  db.addRecord(bytesOf("no NUL at the end"), 0x0F);
  return db;
}

// The whole label table, a record with every field, one without texts.
PdbFixture addressSeed() {
  PdbFixture db = addressDb();
  AddressRecord full;
  for (int i = 0; i < kAddressFieldCount; ++i) {
    full.field(i, "f" + std::to_string(i) + "\n\x01");
  }
  db.addRecord(full.phones(0, 1, 5, 6, 7).build(), 0x03);
  db.addRecord(AddressRecord().field(0, "Doe").build(), 0x80);
  db.addRecord(Bytes{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, 0x0F);
  return db;
}

// No date, no times, a deleted and categorised record.
PdbFixture datebookSeed() {
  PdbFixture db = datebookDb();
  DatebookRecord undated;
  undated.date = kDatebookNoDate;
  db.addRecord(undated.describe("someday").build(), 0x81);
  db.addRecord(DatebookRecord().times(0xFF, 0xFF, 0xFF, 0xFF).build());
  return db;
}

// Entries 1023 and 1024 straddle the end of the cached part of the list.
PdbFixture longListSeed() {
  PdbFixture db;
  for (int i = 0; i < 1025; ++i) db.addRecord(Bytes{'a', 0}, 0, i);
  return db;
}

PdbFixture docSeed(uint16_t compressionType) {
  return docBook("Seed", sampleProse(600), compressionType, 256);
}

// A decoder input: the capacity, big-endian, then the compressed bytes.
Bytes decompressSeed(uint16_t capacity, const Bytes& compressed) {
  Bytes b;
  appendBE16(b, capacity);
  return b + compressed;
}

bool saveDecompressSeeds(const std::string& dir) {
  const Bytes prose = compressDoc(sampleProse(2000, 7));
  bool ok = save(dir + "/prose", decompressSeed(8191, prose));
  ok = save(dir + "/prose-too-long", decompressSeed(1000, prose)) && ok;
  // Overlapping copies, a run of raw bytes, a space pair.
  const Bytes codes = bytesOf("abc") + backReference(3, 6) +
                      backReference(1, 10) + Bytes{0x02, 0x80, 0xFF, 0xC1};
  ok = save(dir + "/codes", decompressSeed(64, codes)) && ok;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: make_seeds DATABASE-FOLDER DECOMPRESS-FOLDER\n");
    return 2;
  }
  const std::string db = argv[1];
  const std::string doc = argv[2];
  const struct {
    const char* name;
    PdbFixture fixture;
  } seeds[] = {
      {"memo.pdb", soundMemo()},
      {"memo-edges.pdb", memoSeed()},
      {"address.pdb", soundAddress()},
      {"address-edges.pdb", addressSeed()},
      {"datebook.pdb", soundDatebook()},
      {"datebook-edges.pdb", datebookSeed()},
      {"doc-plain.pdb", soundPlainDoc()},
      {"doc-compressed.pdb", soundCompressedDoc()},
      {"doc-plain-prose.pdb", docSeed(kDocPlain)},
      {"doc-compressed-prose.pdb", docSeed(kDocCompressed)},
      {"resources.prc", soundResources()},
      {"long-list.pdb", longListSeed()},
  };
  bool ok = true;
  for (const auto& seed : seeds) {
    ok = save(db + "/" + seed.name, seed.fixture.build()) && ok;
  }
  ok = saveDecompressSeeds(doc) && ok;
  return ok ? 0 : 1;
}
