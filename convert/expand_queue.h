// The Doc converter reads its records in order into a ring of slots, and
// helper threads expand the compressed ones while it writes out the text of
// earlier ones. The converter alone reads the database and writes, slot by
// slot in the order it read them, so what is printed, and in what order, is
// what one thread doing everything would print. Without helpers (a single
// processor) the converter expands each slot itself when it comes to write
// it.
#ifndef QUORVEX_CONVERT_EXPAND_QUEUE_H_
#define QUORVEX_CONVERT_EXPAND_QUEUE_H_

#include <cstddef>
#include <cstdint>

#include "convert/record_walk.h"
#include "pdb/palmdb.h"
#include "pdb/record_buffer.h"

// A compressed record expands to at most 8191 bytes of text.
constexpr size_t kDocBufferSize = 8192;
constexpr int16_t kDocTextCapacity = static_cast<int16_t>(kDocBufferSize - 1);

struct ExpandSlot {
  RecInf rec;
  Fetch fetch;
  bool expand;         // whether record is to be expanded into text
  int32_t textLength;  // once expanded: the bytes of text, or -1
  uint8_t record[kRecordBufferSize];
  uint8_t text[kDocBufferSize];
};

// Starts the helpers, once per process; later calls do nothing.
void startExpandHelpers();

// The slot to fill with the next record, or none while every slot is queued.
ExpandSlot* freeSlot();
// Queues the slot freeSlot gave, now filled, behind the others.
void queueSlot();

// The oldest queued slot not yet written, once expanded; none when every
// queued slot has been written. The caller helps with the expanding while
// it waits.
ExpandSlot* nextSlotToWrite();
// Marks the slot nextSlotToWrite returned as written. A written slot stays
// queued, its bytes kept, until releaseWrittenSlots.
void markSlotWritten();
// Whether every slot is queued and written, so that none can be filled
// before written ones are released.
bool allSlotsWritten();
// Makes the written slots free for filling.
void releaseWrittenSlots();

// Drops whatever is still queued, after the helpers are done with it.
void emptyQueue();

// Fills every slot's bytes with fill; only while the queue is empty.
void fillSlots(uint8_t fill);

#endif  // QUORVEX_CONVERT_EXPAND_QUEUE_H_
