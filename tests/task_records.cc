/*
 * Turns task fields into record bytes and supplies an empty database to hold them; an optional
 * block is written exactly when its field is set.
 */
#include "tests/task_records.h"

uint8_t TaskRecord::workedOutFlags() const {
  uint8_t f = 0x08;  // the description, always there
  if (due) f |= 0x80;
  if (completedOn) f |= 0x40;
  if (alarm) f |= 0x20;
  if (repeat) f |= 0x10;
  if (!note.empty()) f |= 0x04;
  return f;
}

Bytes TaskRecord::build() const {
  // Flags set by hand replace this byte but not the blocks, so a record can announce a block it
  // lacks. With only a due date and a note they work out as 0x80 | 0x08 | 0x04 = 0x8C.
  Bytes out = {flags ? *flags : workedOutFlags(),       0, 0,
               static_cast<uint8_t>(completed ? 1 : 0), 0, priority};
  // Blocks follow in the order of their flag bits, highest first.
  if (due) appendBE16(out, *due);
  if (completedOn) appendBE16(out, *completedOn);
  if (alarm) out = out + *alarm;
  if (repeat) out = out + *repeat;
  return out + textz(description) + textz(note);
}

Bytes taskRepeat(uint16_t from, uint8_t type, uint16_t end, uint8_t frequency,
                 uint8_t repeatOn) {
  Bytes out;
  appendBE16(out, from);
  out = out + Bytes{type, 0};
  appendBE16(out, end);
  return out + Bytes{frequency, repeatOn, 0, 0};
}

PdbFixture tasksDb(const CategoryBlock& categories) {
  PdbFixture db;
  db.name = "TasksDB-PTod";
  db.type = "DATA";
  db.creator = "PTod";
  Bytes info = categories.build() + Bytes(18, 0);
  db.appInfo = info + Bytes{0xFF, 0xFF, 0, 0};
  return db;
}
