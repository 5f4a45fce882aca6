#include "tests/todo_records.h"

#include "tests/memo_records.h"

namespace {

// After the category part: two reserved bytes, the dirty word, the sort
// order and a pad byte.
constexpr size_t kTodoAppInfoTail = 6;

}  // namespace

Bytes todoRecord(uint16_t due, uint8_t priorityByte,
                 const std::string& description, const std::string& note) {
  Bytes b;
  appendBE16(b, due);
  b.push_back(priorityByte);
  return b + textz(description) + textz(note);
}

PdbFixture todoDb() {
  PdbFixture db;
  db.name = "ToDoDB";
  db.type = "DATA";
  db.creator = "todo";
  CategoryBlock categories;
  categories.names = {"Unfiled", "Business", "Personal"};
  categories.ids = {0, 1, 2};
  categories.lastUniqueID = 2;
  db.appInfo = categories.build() + Bytes(kTodoAppInfoTail, 0);
  return db;
}
