/*
 * Lays out category names and ids as a block of 2 + 16 * 16 + 16 + 1 = 275 bytes, and gives tests
 * a memo database to fill.
 */
#include "tests/memo_records.h"

constexpr size_t kNameSlotSize = 16;

Bytes slotOf(const std::string& text, size_t size) {
  Bytes slot = bytesOf(text.substr(0, size));
  slot.resize(size, 0);
  return slot;
}

Bytes CategoryBlock::build() const {
  Bytes out;
  appendBE16(out, attr);
  for (const std::string& name : names) out = out + slotOf(name, kNameSlotSize);
  out.insert(out.end(), ids.begin(), ids.end());
  out.push_back(lastUniqueID);
  return out;
}

PdbFixture memoDb() {
  PdbFixture db;
  db.name = "MemoDB";
  db.type = "DATA";
  db.creator = "memo";
  return db;
}
