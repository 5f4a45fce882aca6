// A Datebook record:
//
//   0  4  start hour, start minute, end hour, end minute (any 0xFF: no time)
//   4  2  the date, packed
//   6  2  flags: in the first byte 0x40 alarm, 0x20 repeat, 0x10 note,
//         0x08 exceptions, 0x04 description
//   8     the blocks the flags announce, in this order:
//         alarm   2  advance (signed, -1 for none), unit (0 minutes,
//                    1 hours, 2 days)
//         repeat  8  type, a reserved byte, end date (packed, 0xFFFF for
//                    ever), frequency, "repeat on", start of week, a
//                    reserved byte
//         exceptions  a 16-bit count, then that many packed dates
//         description and note, each ended by a NUL
//
// "Repeat on" is, for weekly repeats, a bit per weekday (bit 0 Sunday); for
// monthly repeats by day, week * 7 + weekday, week 0 to 3 the first to the
// fourth and 4 the last week of the month. The date of a repeating
// appointment is its first occurrence.
#ifndef QUORVEX_RECORDS_DATEBOOK_RECORD_H_
#define QUORVEX_RECORDS_DATEBOOK_RECORD_H_

#include <cstdint>

#include "records/packed_date.h"
#include "records/record_cursor.h"

constexpr uint8_t kNoTime = 0xFF;

enum class RepeatType : uint8_t {
  kNone = 0,
  kDaily = 1,
  kWeekly = 2,
  kMonthlyByDay = 3,
  kMonthlyByDate = 4,
  kYearly = 5,
};

enum class AlarmUnit : uint8_t { kMinutes = 0, kHours = 1, kDays = 2 };

struct Alarm {
  bool present;  // the flag was set and both bytes are in the record
  int8_t advance;
  uint8_t unit;  // an AlarmUnit, or any other byte the record holds
};

struct RepeatRule {
  bool present;  // the flag was set and all eight bytes are in the record
  uint8_t type;  // a RepeatType, or any other byte the record holds
  uint16_t endDate;
  uint8_t frequency;
  uint8_t repeatOn;
  uint8_t startOfWeek;
};

// Reads the eight bytes of a repeat rule at the cursor and moves past them
// (to the record's end when they are cut).
RepeatRule readRepeatRule(RecordCursor* cursor);

// The exception dates: count of them lie whole in the record from bytes on.
struct ExceptionDates {
  const uint8_t* bytes;
  uint16_t count;
  uint16_t date(uint16_t i) const;
};

// Everything comes from the record's own bytes. A record too short for its
// fixed fields has no times, no date and no blocks where bytes are missing;
// blocks and texts are cut at the record's end, and texts after a cut are
// empty.
//
// The part before the texts:
struct AppointmentHead {
  uint8_t startHour;
  uint8_t startMinute;
  uint8_t endHour;
  uint8_t endMinute;
  uint16_t date;
  uint8_t flags;
  Alarm alarm;
  RepeatRule repeat;
  ExceptionDates exceptions;

  // Any of the four time bytes 0xFF.
  bool untimed() const;
  // Whether the flags announce the description and the note, which follow
  // the blocks in this order.
  bool hasDescription() const;
  bool hasNote() const;
};

// Reads the part before the texts and leaves the cursor, which stands at the
// record's start, at the first text.
AppointmentHead readAppointmentHead(RecordCursor* cursor);

struct Appointment : AppointmentHead {
  RecordText description;
  RecordText note;
};

Appointment parseAppointment(const uint8_t* bytes, uint32_t size);

#endif  // QUORVEX_RECORDS_DATEBOOK_RECORD_H_
