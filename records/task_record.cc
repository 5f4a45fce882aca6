/*
 * Decodes a Tasks record in two steps: the fixed bytes by their offsets, then the flagged blocks
 * and both texts through one cursor. Each read starts where the one before it stopped, so the
 * order of the calls is the layout of the record.
 */
#include "records/task_record.h"

#include "pdb/byte_order.h"

namespace {

constexpr uint32_t kFlagsOffset = 0;
constexpr uint32_t kCompletedOffset = 3;
constexpr uint32_t kPriorityOffset = 5;
constexpr uint32_t kBlocksOffset = 6;

constexpr uint8_t kDueFlag = 0x80;
constexpr uint8_t kCompletionFlag = 0x40;
constexpr uint8_t kAlarmFlag = 0x20;
constexpr uint8_t kRepeatFlag = 0x10;

constexpr uint32_t kAlarmSize = 4;

// A failed read leaves the cursor at the end, so everything after a cut date comes out missing
// too.
uint16_t readDate(RecordCursor* cursor) {
  uint16_t date = kNoDate;
  return cursor->readBE16(&date) ? date : kNoDate;
}

TaskAlarm readAlarm(RecordCursor* cursor) {
  TaskAlarm alarm = {false, 0, 0, 0};
  const uint8_t* block = cursor->position();
  if (cursor->remaining() >= kAlarmSize) {
    alarm.present = true;
    alarm.hour = block[0];
    alarm.minute = block[1];
    alarm.daysBefore = getBE16(block + 2);
  }
  // A cut alarm is passed over as well; otherwise its leftover bytes would be read as the
  // description.
  cursor->skip(kAlarmSize);
  return alarm;
}

}  // namespace

TaskItem parseTask(const uint8_t* bytes, uint32_t size) {
  TaskItem t;
  t.flags = size > kFlagsOffset ? bytes[kFlagsOffset] : 0;
  t.completed = size > kCompletedOffset && bytes[kCompletedOffset] != 0;
  t.priority = size > kPriorityOffset ? bytes[kPriorityOffset] : 0;
  // TaskItem has no initial values, so a block the flags leave out needs its "none" set here.
  t.dueDate = kNoDate;
  t.completionDate = kNoDate;
  t.alarm = TaskAlarm{false, 0, 0, 0};
  t.repeatStart = kNoDate;
  t.repeat = RepeatRule{false, 0, kNoDate, 0, 0, 0};
  RecordCursor cursor(bytes, size);
  cursor.skip(kBlocksOffset);
  // With flags 0x90 the due date is at 6 and the repeat's start at 8, as no other block lies
  // between.
  if (t.flags & kDueFlag) t.dueDate = readDate(&cursor);
  if (t.flags & kCompletionFlag) t.completionDate = readDate(&cursor);
  if (t.flags & kAlarmFlag) t.alarm = readAlarm(&cursor);
  if (t.flags & kRepeatFlag) {
    t.repeatStart = readDate(&cursor);
    t.repeat = readRepeatRule(&cursor);
  }
  t.description = cursor.takeText();
  t.note = cursor.takeText();
  return t;
}
