// A record of the Calendar of Palm OS 5 (CalendarDB-PDat, type DATA,
// creator PDat): a Datebook record whose flags byte also has 0x02 for a
// location, which follows the description and the note, and after the
// texts tagged blocks:
//
//   0  4  the tag, four ASCII bytes
//   4  2  the length of the data
//   6     the data
//
// Tag "Bd00" is the appointment's time zone:
//
//   0  2  offset of standard time from UTC in minutes, signed (east > 0)
//   2  4  start of daylight time: hour, weekday (0 Sunday), week of the
//         month (0 to 3 the first to the fourth, 4 the last), month (1 to
//         12, 0 none)
//   6  4  end of daylight time, the same four bytes
//  10  2  daylight time's shift in minutes (0 none)
//  12  1  the zone's country
//  13  1  a byte of flags whose meaning is unknown
//  14     the zone's name, ended by a NUL
//
// Tag "Bd01" marks an event without time of day; other tags are kept as
// they are.
#ifndef QUORVEX_RECORDS_CALENDAR_RECORD_H_
#define QUORVEX_RECORDS_CALENDAR_RECORD_H_

#include <cstdint>

#include "records/datebook_record.h"
#include "records/record_cursor.h"

constexpr uint32_t kBlockTagSize = 4;

struct CalendarBlock {
  const uint8_t* tag;  // kBlockTagSize bytes
  uint16_t length;     // as the record states it
  RecordText data;     // the data, cut at the record's end
  bool cut() const { return data.length < length; }
  bool is(const char* name) const;
};

// The blocks after the texts, read one after the other.
class CalendarBlocks {
 public:
  CalendarBlocks() : cursor_(nullptr, 0) {}
  CalendarBlocks(const uint8_t* start, uint32_t size) : cursor_(start, size) {}
  // The next block; false when no whole tag and length remain.
  bool next(CalendarBlock* block);
  // What is left after the last block: fewer bytes than a tag and length.
  uint32_t remaining() const { return cursor_.remaining(); }

 private:
  RecordCursor cursor_;
};

// When daylight time starts or ends, as the zone's rule states it.
struct DaylightRule {
  uint8_t hour;
  uint8_t weekday;
  uint8_t week;
  uint8_t month;
};

struct RecordZone {
  bool present;  // the record has a time-zone block
  bool whole;    // and the whole block is in the record
  int16_t offsetMinutes;
  DaylightRule start;
  DaylightRule end;
  uint16_t daylightMinutes;
  uint8_t country;
  uint8_t flags;
  RecordText name;

  // Whether the rules describe a daylight time the export can work out:
  // a shift and two real rules.
  bool observesDaylight() const;
};

RecordZone parseRecordZone(const RecordText& data);

struct CalendarEvent : Appointment {
  RecordText location;
  CalendarBlocks blocks;
  RecordZone zone;     // the first time-zone block
  bool untimedMarker;  // a "Bd01" block
};

CalendarEvent parseCalendarEvent(const uint8_t* bytes, uint32_t size);

#endif  // QUORVEX_RECORDS_CALENDAR_RECORD_H_
