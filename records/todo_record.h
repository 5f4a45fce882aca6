// A ToDo record (type DATA, creator todo):
//
//   0  2  due date, packed (0xFFFF: none)
//   2  1  0x80 completed; the low seven bits the priority (1 to 5)
//   3     description, then note, each ended by a NUL
//
// The AppInfo block: the category part, two reserved bytes, a 16-bit dirty
// word, the sort order byte and a pad byte.
#ifndef QUORVEX_RECORDS_TODO_RECORD_H_
#define QUORVEX_RECORDS_TODO_RECORD_H_

#include <cstdint>

#include "records/packed_date.h"
#include "records/record_cursor.h"

constexpr uint32_t kTodoDirtyOffset = 277;
constexpr uint32_t kTodoSortOrderOffset = 279;
constexpr uint32_t kTodoAppInfSize = 281;

// From the record's own bytes: a missing due date is none, a missing
// priority byte is priority 0 and not completed, missing texts are empty.
struct TodoItem {
  uint16_t dueDate;
  bool completed;
  uint8_t priority;
  RecordText description;
  RecordText note;
};

TodoItem parseTodo(const uint8_t* bytes, uint32_t size);

#endif  // QUORVEX_RECORDS_TODO_RECORD_H_
