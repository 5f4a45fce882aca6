#include "records/todo_record.h"

#include "pdb/byte_order.h"

namespace {

constexpr uint32_t kDueDateOffset = 0;
constexpr uint32_t kPriorityOffset = 2;
constexpr uint32_t kTextsOffset = 3;
constexpr uint8_t kCompletedBit = 0x80;
constexpr uint8_t kPriorityMask = 0x7F;

}  // namespace

TodoItem parseTodo(const uint8_t* bytes, uint32_t size) {
  TodoItem item;
  item.dueDate =
      size >= kDueDateOffset + 2 ? getBE16(bytes + kDueDateOffset) : kNoDate;
  const uint8_t flags = size > kPriorityOffset ? bytes[kPriorityOffset] : 0;
  // A byte of 0x83 gives completed and priority 3.
  item.completed = (flags & kCompletedBit) != 0;
  item.priority = flags & kPriorityMask;
  RecordCursor cursor(bytes, size);
  // In a record under three bytes this stops at the end, which leaves both texts empty.
  cursor.skip(kTextsOffset);
  item.description = cursor.takeText();
  item.note = cursor.takeText();
  return item;
}
