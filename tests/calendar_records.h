// Builds records of the Calendar of Palm OS 5 for tests: a Datebook record
// with the location flag (0x02) and the location after the note, then
// tagged blocks; and the time-zone block's data.
#ifndef QUORVEX_TESTS_CALENDAR_RECORDS_H_
#define QUORVEX_TESTS_CALENDAR_RECORDS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/datebook_records.h"
#include "tests/pdb_writer.h"

constexpr uint8_t kCalendarLocationFlag = 0x02;

struct CalendarRecord {
  DatebookRecord appointment;
  std::optional<std::string> location;  // stored with a NUL
  std::vector<Bytes> blocks;            // each whole: tag, length, data

  Bytes build() const;
};

// Tag, the 16-bit length of data, data.
Bytes calendarBlock(const std::string& tag, const Bytes& data);

// Hour, weekday, week of the month (4 the last), month.
struct ZoneRuleBytes {
  uint8_t hour;
  uint8_t weekday;
  uint8_t week;
  uint8_t month;
};

struct ZoneBlock {
  int16_t offsetMinutes = 60;
  ZoneRuleBytes start = {2, 0, 4, 3};  // the European Union's rules
  ZoneRuleBytes end = {3, 0, 4, 10};
  uint16_t shiftMinutes = 60;
  uint8_t country = 8;
  uint8_t flags = 0x80;
  std::string name = "Berlin";

  Bytes build() const;  // the whole block, tag "Bd00" included
};

// The bytes of a text of hexadecimal digit pairs.
Bytes hexBytes(const std::string& hex);

// An empty database CalendarDB-PDat of type DATA and creator PDat.
PdbFixture calendarDb();

#endif  // QUORVEX_TESTS_CALENDAR_RECORDS_H_
