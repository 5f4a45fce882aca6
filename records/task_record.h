// A record of the Tasks application of Palm OS 5 (TasksDB-PTod, type
// DATA, creator PTod):
//
//   0  1  flags: 0x80 due date, 0x40 completion date, 0x20 alarm, 0x10
//         repeat, 0x08 description (always set), 0x04 a note that is not
//         empty
//   1  2  unknown, zero in every record seen
//   3  1  1 when the task is completed
//   4  1  unknown, zero in every record seen
//   5  1  the priority, 1 to 5
//   6     the blocks the flags announce, in this order:
//         due date         2  packed
//         completion date  2  packed
//         alarm            4  hour, minute, days before the due date (16
//                             bits)
//         repeat          10  the date the repeat starts from (packed),
//                             then the eight bytes of a Datebook repeat
//   then the description and the note, each ended by a NUL (the note is
//   there even when empty).
#ifndef QUORVEX_RECORDS_TASK_RECORD_H_
#define QUORVEX_RECORDS_TASK_RECORD_H_

#include <cstdint>

#include "records/datebook_record.h"
#include "records/packed_date.h"
#include "records/record_cursor.h"

struct TaskAlarm {
  bool present;  // the flag was set and all four bytes are in the record
  uint8_t hour;
  uint8_t minute;
  uint16_t daysBefore;
};

// From the record's own bytes: missing fields are none (kNoDate, no
// alarm, no repeat, priority 0), missing texts are empty.
struct TaskItem {
  uint8_t flags;
  bool completed;
  uint8_t priority;
  uint16_t dueDate;
  uint16_t completionDate;
  TaskAlarm alarm;
  uint16_t repeatStart;
  RepeatRule repeat;
  RecordText description;
  RecordText note;
};

TaskItem parseTask(const uint8_t* bytes, uint32_t size);

#endif  // QUORVEX_RECORDS_TASK_RECORD_H_
