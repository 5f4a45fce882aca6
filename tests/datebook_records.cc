/*
 * Setters change one part of a record and return it, so calls chain until build() writes the bytes
 * in stored order. Nothing is checked or clamped on the way, so a test can lay out damaged records
 * too. datebookDb() gives the database that takes them.
 */
#include "tests/datebook_records.h"

// 1 February 2001 gives 97 << 9 | 2 << 5 | 1, which is 0xC241. No field is masked, so a month
// above 15 would spill into the year.
uint16_t datebookDate(int year, int month, int day) {
  return static_cast<uint16_t>(((year - 1904) << 9) | (month << 5) | day);
}

DatebookRecord& DatebookRecord::times(uint8_t sh, uint8_t sm, uint8_t eh,
                                      uint8_t em) {
  startHour = sh;
  startMinute = sm;
  endHour = eh;
  endMinute = em;
  return *this;
}

DatebookRecord& DatebookRecord::on(int year, int month, int day) {
  date = datebookDate(year, month, day);
  return *this;
}

DatebookRecord& DatebookRecord::describe(const std::string& text) {
  description = text;
  return *this;
}

DatebookRecord& DatebookRecord::withNote(const std::string& text) {
  note = text;
  return *this;
}

uint8_t DatebookRecord::workedOutFlags() const {
  uint8_t f = 0;
  if (alarm) f |= kDatebookAlarmFlag;
  if (repeat) f |= kDatebookRepeatFlag;
  if (note) f |= kDatebookNoteFlag;
  if (exceptions) f |= kDatebookExceptionsFlag;
  if (description) f |= kDatebookDescriptionFlag;
  return f;
}

Bytes DatebookRecord::build() const {
  Bytes out = {startHour, startMinute, endHour, endMinute};
  appendBE16(out, date);
  // Flags set by hand change this byte alone; the blocks below still follow the fields.
  out.push_back(flags.value_or(workedOutFlags()));
  out.push_back(secondFlags);
  if (alarm) out = out + alarmBytes;
  if (repeat) out = out + repeatBytes;
  if (exceptions) {
    appendBE16(out, static_cast<uint16_t>(exceptions->size()));
    for (uint16_t d : *exceptions) appendBE16(out, d);
  }
  if (description) out = out + textz(*description);
  if (note) out = out + textz(*note);
  return out;
}

PdbFixture datebookDb() {
  PdbFixture db;
  db.name = "DatebookDB";
  db.type = "DATA";
  db.creator = "date";
  return db;
}
