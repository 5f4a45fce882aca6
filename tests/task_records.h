// Builds records of the Tasks application of Palm OS 5 for tests: the
// flags, the completed byte and the priority, the blocks the flags announce
// (due date, completion date, alarm, repeat) and the two texts. The flags
// follow the blocks that are present unless set by hand.
#ifndef QUORVEX_TESTS_TASK_RECORDS_H_
#define QUORVEX_TESTS_TASK_RECORDS_H_

#include <cstdint>
#include <optional>
#include <string>

#include "tests/memo_records.h"
#include "tests/pdb_writer.h"

struct TaskRecord {
  std::optional<uint8_t> flags;  // replaces the flags worked out below
  bool completed = false;
  uint8_t priority = 1;
  std::optional<uint16_t> due;
  std::optional<uint16_t> completedOn;
  std::optional<Bytes> alarm;   // hour, minute, days before (16 bits)
  std::optional<Bytes> repeat;  // the start date and the Datebook's 8 bytes
  std::string description = "Task";
  std::string note;

  uint8_t workedOutFlags() const;
  Bytes build() const;
};

// The repeat block of a task: the date it starts from, then type,
// reserved, end, frequency, repeat on, start of week, reserved.
Bytes taskRepeat(uint16_t from, uint8_t type, uint16_t end, uint8_t frequency,
                 uint8_t repeatOn = 0);

// An empty database TasksDB-PTod of type DATA and creator PTod with the
// category block and the 22 bytes a T|X writes after it.
PdbFixture tasksDb(const CategoryBlock& categories);

#endif  // QUORVEX_TESTS_TASK_RECORDS_H_
