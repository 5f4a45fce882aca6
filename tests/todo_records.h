// Builds ToDo records (due date, completed bit and priority, description
// and note, each with a NUL) and ToDo databases for tests.
#ifndef QUORVEX_TESTS_TODO_RECORDS_H_
#define QUORVEX_TESTS_TODO_RECORDS_H_

#include <cstdint>
#include <string>

#include "tests/datebook_records.h"
#include "tests/memo_records.h"
#include "tests/pdb_writer.h"

struct TodoRecord {
  uint16_t due = datebookDate(2001, 2, 3);  // kDatebookNoDate for none
  uint8_t priority = 1;
  bool completed = false;
  std::string description = "Task";
  std::string note;

  Bytes build() const;
};

// The category part, two reserved bytes, the dirty word, sort order, pad.
Bytes todoAppInfo(const CategoryBlock& categories);

// An empty database of type DATA and creator todo with that block.
PdbFixture todoDb(const CategoryBlock& categories);

#endif  // QUORVEX_TESTS_TODO_RECORDS_H_
