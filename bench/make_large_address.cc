// Writes an Address database of the given number of entries (32767 by
// default, the most a database holds) to PATH: each entry has a name, a
// company, three phones, an e-mail address, a street address and a note,
// some with Palm Latin letters, in categories 0 to 3.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/address_records.h"

namespace {

const char* const kLastNames[] = {"Smith",
                                  "M\xFCller",
                                  "Garc\xED"
                                  "a",
                                  "Dubois",
                                  "Rossi",
                                  "Nakamura",
                                  "O'Brien",
                                  "Novak"};
const char* const kFirstNames[] = {"Anna",   "Jos\xE9", "Li",   "Marie",
                                   "Pieter", "Zo\xEB",  "Omar", "Ingrid"};
const char* const kCities[] = {"Springfield", "K\xF6ln",
                               "Montr\xE9"
                               "al",
                               "Osaka"};

AddressRecord entry(long i) {
  const std::string n = std::to_string(i);
  AddressRecord r;
  r.field(0, kLastNames[i % 8]).field(1, kFirstNames[(i / 8) % 8]);
  r.field(2, "Company " + n + ", Inc.");
  r.field(3, "+1 555 01" + n).field(4, "+1 555 02" + n);
  r.field(5, "+1 555 03" + n);
  r.field(6, "user" + n + "@example.org");
  r.field(8, n + " Main Street").field(9, kCities[i % 4]);
  r.field(10, "ST").field(11, "0" + n).field(12, "Country");
  r.field(18, "Met at the conference.\nCall back about order " + n + ".");
  r.phones(0, 1, 7, 4, 2);
  r.phoneLabelKinds = r.packedKinds() | (static_cast<uint32_t>(i % 5) << 20);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    fprintf(stderr, "usage: make_large_address PATH [RECORDS]\n");
    return 2;
  }
  const long records = argc == 3 ? strtol(argv[2], nullptr, 10) : 32767;
  if (records < 1 || records > 32767) {
    fprintf(stderr, "make_large_address: RECORDS must be 1 to 32767\n");
    return 2;
  }
  PdbFixture db = addressDb();
  for (long i = 0; i < records; ++i) {
    db.addRecord(entry(i).build(), static_cast<uint8_t>(i % 4),
                 static_cast<uint32_t>(i + 1));
  }
  return writeBytes(argv[1], db.build()) ? 0 : 1;
}
