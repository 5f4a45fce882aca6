/*
 * Reads NUL-ended texts out of an AppInfo buffer, either up to the buffer's end or confined to a
 * slot. The category functions compute a slot's offset and pass it to one of these two readers.
 */
#include "records/category_block.h"

RecordText appInfText(const uint8_t* appInf, uint32_t size, uint32_t offset) {
  if (offset >= size) return RecordText{appInf, 0};
  RecordCursor cursor(appInf + offset, size - offset);
  return cursor.takeText();
}

RecordText categoryName(const uint8_t* appInf, uint32_t size, int category) {
  // The unsigned cast keeps the slot in 0 to 15 even for a negative category: -1 becomes 15.
  const uint32_t slot = static_cast<uint32_t>(category) % kCategoryCount;
  return appInfText(appInf, size,
                    kCategoryNamesOffset + kCategoryNameSize * slot);
}

RecordText appInfSlotText(const uint8_t* appInf, uint32_t size, uint32_t offset,
                          uint32_t slotSize) {
  if (offset >= size) return RecordText{appInf, 0};
  // With size 300, offset 290 and 16-byte slots, the room is 10.
  const uint32_t room = size - offset < slotSize ? size - offset : slotSize;
  RecordCursor cursor(appInf + offset, room);
  return cursor.takeText();
}

RecordText categorySlotName(const uint8_t* appInf, uint32_t size,
                            int category) {
  const uint32_t slot = static_cast<uint32_t>(category) % kCategoryCount;
  return appInfSlotText(appInf, size,
                        kCategoryNamesOffset + kCategoryNameSize * slot,
                        kCategoryNameSize);
}
