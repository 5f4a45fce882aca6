/*
 * Packs to-do items into record bytes and supplies the empty database they go into.
 */
#include "tests/todo_records.h"

Bytes TodoRecord::build() const {
  Bytes out;
  appendBE16(out, due);
  // Completed is the top bit, priority the bits below: completed with priority 5 gives 0x85.
  out.push_back(static_cast<uint8_t>((completed ? 0x80 : 0) | priority));
  return out + textz(description) + textz(note);
}

Bytes todoAppInfo(const CategoryBlock& categories) {
  return categories.build() + Bytes{0, 0, 0, 0, 0, 0};
}

PdbFixture todoDb(const CategoryBlock& categories) {
  PdbFixture db;
  db.name = "ToDoDB";
  db.type = "DATA";
  db.creator = "todo";
  db.appInfo = todoAppInfo(categories);
  return db;
}
