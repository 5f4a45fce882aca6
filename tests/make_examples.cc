// Writes the sample databases of examples/ into the folder given as the
// only argument.
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/pdb_writer.h"

namespace {

bool save(const std::string& dir, const char* name, const PdbFixture& db) {
  const Bytes bytes = db.build();
  std::ofstream out(dir + "/" + name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

PdbFixture memoSample() {
  PdbFixture db;
  db.name = "MemoDB";
  db.type = "DATA";
  db.creator = "memo";
  db.createTime = palmTimeOf(2001, 3, 1, 14, 5, 0);
  db.modifyTime = palmTimeOf(2001, 7, 4, 12, 0, 0);
  db.addRecord(textz("Shopping\n- bread\n- milk"), 0x01, 0x11);
  db.addRecord(textz("Call the garage about the brakes"), 0x00, 0x12);
  db.addRecord(textz("Old idea, thrown away"), 0x80, 0x13);
  return db;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: make_examples FOLDER\n");
    return 2;
  }
  const std::string dir = argv[1];
  bool ok = save(dir, "MemoDB.pdb", memoSample());
  return ok ? 0 : 1;
}
