// Builds ToDo records (due date, completed bit and priority, description and
// note) and ToDo databases for tests.
#ifndef QUORVEX_TESTS_TODO_RECORDS_H_
#define QUORVEX_TESTS_TODO_RECORDS_H_

#include <cstdint>
#include <string>

#include "tests/pdb_writer.h"

constexpr uint8_t kTodoCompleted = 0x80;

// due is a packed date (datebookDate) or 0xFFFF for none; priorityByte holds
// the completed bit and the priority.
Bytes todoRecord(uint16_t due, uint8_t priorityByte,
                 const std::string& description, const std::string& note = "");

// A database of type DATA and creator todo whose categories are Unfiled,
// Business and Personal.
PdbFixture todoDb();

#endif  // QUORVEX_TESTS_TODO_RECORDS_H_
