// Builds Datebook records for tests: four time bytes, the packed date, the
// flags and a second flags byte, then the optional blocks in their order
// (alarm, repeat rule, exceptions, description, note). The flags follow the
// blocks that are present unless set by hand, so a record can announce
// blocks it does not hold.
#ifndef QUORVEX_TESTS_DATEBOOK_RECORDS_H_
#define QUORVEX_TESTS_DATEBOOK_RECORDS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/pdb_writer.h"

constexpr uint8_t kDatebookAlarmFlag = 0x40;
constexpr uint8_t kDatebookRepeatFlag = 0x20;
constexpr uint8_t kDatebookNoteFlag = 0x10;
constexpr uint8_t kDatebookExceptionsFlag = 0x08;
constexpr uint8_t kDatebookDescriptionFlag = 0x04;
constexpr uint16_t kDatebookNoDate = 0xFFFF;

// The packed date word: years since 1904 in bits 15-9, month in 8-5, day in
// 4-0.
uint16_t datebookDate(int year, int month, int day);

struct DatebookRecord {
  uint8_t startHour = 9;
  uint8_t startMinute = 0;
  uint8_t endHour = 10;
  uint8_t endMinute = 0;
  uint16_t date = datebookDate(2001, 2, 1);
  std::optional<uint8_t> flags;  // replaces the flags worked out below
  uint8_t secondFlags = 0;
  bool alarm = false;
  bool repeat = false;
  // By default the blocks hold printable filler, so that a wrong offset
  // shows in the description.
  Bytes alarmBytes = bytesOf("AA");
  Bytes repeatBytes = bytesOf("RRRRRRRR");
  std::optional<std::vector<uint16_t>> exceptions;  // the dates stored
  std::optional<std::string> description;           // stored with a NUL
  std::optional<std::string> note;                  // stored with a NUL

  DatebookRecord& times(uint8_t sh, uint8_t sm, uint8_t eh, uint8_t em);
  DatebookRecord& on(int year, int month, int day);
  DatebookRecord& describe(const std::string& text);
  DatebookRecord& withNote(const std::string& text);

  uint8_t workedOutFlags() const;
  Bytes build() const;
};

// An empty database of type DATA and creator date.
PdbFixture datebookDb();

#endif  // QUORVEX_TESTS_DATEBOOK_RECORDS_H_
