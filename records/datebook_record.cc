/*
 * Decodes a datebook record: fixed fields, flagged blocks, then the description and note.
 * readAppointmentHead reads the fixed fields by offset from the record's start, then moves the
 * cursor through the alarm, repeat and exception blocks in that order. It leaves the cursor at the
 * first text, where parseAppointment continues. A block that is cut still moves the cursor, so
 * what follows it is not read from the wrong bytes.
 */
#include "records/datebook_record.h"

#include "pdb/byte_order.h"

namespace {

constexpr uint32_t kStartHourOffset = 0;
constexpr uint32_t kStartMinuteOffset = 1;
constexpr uint32_t kEndHourOffset = 2;
constexpr uint32_t kEndMinuteOffset = 3;
constexpr uint32_t kDateOffset = 4;
constexpr uint32_t kFlagsOffset = 6;
constexpr uint32_t kBlocksOffset = 8;

constexpr uint8_t kAlarmFlag = 0x40;
constexpr uint8_t kRepeatFlag = 0x20;
constexpr uint8_t kNoteFlag = 0x10;
constexpr uint8_t kExceptionsFlag = 0x08;
constexpr uint8_t kDescriptionFlag = 0x04;

constexpr uint32_t kAlarmSize = 2;
constexpr uint32_t kRepeatSize = 8;
constexpr uint32_t kExceptionDateSize = 2;

// Offsets inside the repeat block.
constexpr uint32_t kRepeatTypeOffset = 0;
constexpr uint32_t kRepeatEndOffset = 2;
constexpr uint32_t kRepeatFrequencyOffset = 4;
constexpr uint32_t kRepeatOnOffset = 5;
constexpr uint32_t kStartOfWeekOffset = 6;

// Lets each fixed byte fall back by itself: in a three-byte record the start time and end hour are
// real, and the end minute takes the missing value.
uint8_t byteOr(const uint8_t* bytes, uint32_t size, uint32_t offset,
               uint8_t missing) {
  return offset < size ? getByte(bytes + offset) : missing;
}

Alarm readAlarm(RecordCursor* cursor) {
  Alarm alarm = {false, -1, 0};
  const uint8_t* block = cursor->position();
  if (cursor->remaining() >= kAlarmSize) {
    alarm.present = true;
    alarm.advance = static_cast<int8_t>(getByte(block));
    alarm.unit = getByte(block + 1);
  }
  // The skip happens even when the alarm is cut; a single leftover byte must not be taken for the
  // start of the next block.
  cursor->skip(kAlarmSize);
  return alarm;
}

}  // namespace

RepeatRule readRepeatRule(RecordCursor* cursor) {
  // These values stand for a rule that is not there; present tells it apart from a real rule of
  // type 0.
  RepeatRule rule = {false, 0, kNoDate, 0, 0, 0};
  const uint8_t* block = cursor->position();
  if (cursor->remaining() >= kRepeatSize) {
    rule.present = true;
    rule.type = getByte(block + kRepeatTypeOffset);
    rule.endDate = getBE16(block + kRepeatEndOffset);
    rule.frequency = getByte(block + kRepeatFrequencyOffset);
    rule.repeatOn = getByte(block + kRepeatOnOffset);
    rule.startOfWeek = getByte(block + kStartOfWeekOffset);
  }
  // As with the alarm, a cut rule is still skipped, so its bytes are not read as exceptions or
  // text.
  cursor->skip(kRepeatSize);
  return rule;
}

namespace {

ExceptionDates readExceptions(RecordCursor* cursor) {
  ExceptionDates dates = {cursor->position(), 0};
  uint16_t count = 0;
  if (!cursor->readBE16(&count)) return dates;
  dates.bytes = cursor->position();
  // Limits the count to dates that lie whole in the record. A stated count of 5 with 7 bytes left
  // gives 3 dates, and the odd byte is ignored.
  const uint32_t whole = cursor->remaining() / kExceptionDateSize;
  dates.count = static_cast<uint16_t>(count < whole ? count : whole);
  // Skips by the stated count, not the reduced one: in that example 10 bytes are asked for, so the
  // odd byte does not become the description.
  cursor->skip(kExceptionDateSize * count);
  return dates;
}

}  // namespace

uint16_t ExceptionDates::date(uint16_t i) const {
  // An index at or beyond the count yields kNoDate instead of reading past the dates.
  return i < count ? getBE16(bytes + kExceptionDateSize * i) : kNoDate;
}

bool AppointmentHead::untimed() const {
  return startHour == kNoTime || startMinute == kNoTime || endHour == kNoTime ||
         endMinute == kNoTime;
}

bool AppointmentHead::hasDescription() const {
  return (flags & kDescriptionFlag) != 0;
}

bool AppointmentHead::hasNote() const { return (flags & kNoteFlag) != 0; }

AppointmentHead readAppointmentHead(RecordCursor* cursor) {
  const uint8_t* const bytes = cursor->position();
  const uint32_t size = cursor->remaining();
  AppointmentHead a;
  a.startHour = byteOr(bytes, size, kStartHourOffset, kNoTime);
  a.startMinute = byteOr(bytes, size, kStartMinuteOffset, kNoTime);
  a.endHour = byteOr(bytes, size, kEndHourOffset, kNoTime);
  a.endMinute = byteOr(bytes, size, kEndMinuteOffset, kNoTime);
  // The date needs both of its bytes; half a date counts as none.
  a.date = size >= kDateOffset + 2 ? getBE16(bytes + kDateOffset) : kNoDate;
  // Missing flags read as 0, so a record that ends before them announces no blocks and no texts.
  a.flags = byteOr(bytes, size, kFlagsOffset, 0);
  a.alarm = Alarm{false, -1, 0};
  a.repeat = RepeatRule{false, 0, kNoDate, 0, 0, 0};
  a.exceptions = ExceptionDates{bytes, 0};

  // Eight bytes are skipped although the flags are read from offset 6 alone; the second flags byte
  // lies before the blocks too.
  cursor->skip(kBlocksOffset);
  if (a.flags & kAlarmFlag) a.alarm = readAlarm(cursor);
  if (a.flags & kRepeatFlag) a.repeat = readRepeatRule(cursor);
  if (a.flags & kExceptionsFlag) a.exceptions = readExceptions(cursor);
  return a;
}

Appointment parseAppointment(const uint8_t* bytes, uint32_t size) {
  Appointment a;
  RecordCursor cursor(bytes, size);
  static_cast<AppointmentHead&>(a) = readAppointmentHead(&cursor);
  a.description = RecordText{bytes, 0};
  a.note = RecordText{bytes, 0};
  // The description must be taken before the note. If just the note is flagged, the first text is
  // the note.
  if (a.hasDescription()) a.description = cursor.takeText();
  if (a.hasNote()) a.note = cursor.takeText();
  return a;
}
