#include "convert/datebook.h"

#include <cstdio>

#include "convert/record_cursor.h"
#include "records/record_walk.h"
#include "convert/text_writer.h"
#include "pdb/ascii_case.h"
#include "pdb/byte_order.h"
#include "pdb/record_buffer.h"
#include "output/error_stream.h"
#include "output/standard_output.h"

namespace {

// A Datebook record: four time bytes, the packed date, the flags byte and a
// second flags byte nobody reads, then the optional blocks that the flags
// announce, in this order: alarm, repeat rule, exceptions (a count and that
// many dates), description and note, each text ended by a NUL.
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

// Any time byte of 0xFF: an appointment without a time of day.
constexpr uint8_t kNoTime = 0xFF;
// The packed date: bits 15-9 years since 1904, 8-5 month, 4-0 day.
constexpr uint16_t kNoDate = 0xFFFF;
constexpr int kYearShift = 9;
constexpr int kMonthShift = 5;
constexpr uint16_t kMonthMask = 0x0F;
constexpr uint16_t kDayMask = 0x1F;
constexpr int kFirstYear = 1904;

// The line of one appointment: the deleted mark and the description, then
// date, start and end, an empty field, "0", and the note.
constexpr const char* kDeletedMark = "__DELETED__";
constexpr const char* kLineStartFormat = "\"%s";
constexpr const char* kLineMiddleFormat = "\",\"%s\",\"%s\",\"%s\",\"\",\"0\",\"";
constexpr const char* kLineEnd = "\"\n";

constexpr const char* kDateTextFormat = "%04d/%02d/%02d";
constexpr const char* kDateKeyFormat = "%04d%02d%02d";
constexpr const char* kNoDateText = "1970/01/01";
constexpr const char* kNoDateKey = "19700101";
constexpr const char* kTimeFormat = "%02d:%02d";
constexpr const char* kNoTimeText = "NONE";

// "YYYY/MM/DD" and "YYYYMMDD" with their NULs; years reach 2031 at most.
constexpr int kDateTextSize = 11;
constexpr int kDateKeySize = 9;
// "HHH:MMM": a byte printed in decimal has at most three digits.
constexpr int kTimeTextSize = 8;

struct DateTexts {
  char text[kDateTextSize];
  char key[kDateKeySize];
};

struct TimeTexts {
  char start[kTimeTextSize];
  char end[kTimeTextSize];
};

// What a record holds, taken only from its own bytes. A record too short
// for its fixed fields has no times, no date and no blocks where the bytes
// are missing; blocks and texts are cut at the record's end.
struct Appointment {
  uint8_t startHour;
  uint8_t startMinute;
  uint8_t endHour;
  uint8_t endMinute;
  uint16_t date;
  RecordText description;
  RecordText note;
};

uint8_t byteOr(const uint8_t* bytes, uint32_t size, uint32_t offset,
               uint8_t missing) {
  return offset < size ? getByte(bytes + offset) : missing;
}

// Walks the optional blocks that the flags announce, up to the texts.
void readTexts(const uint8_t* bytes, uint32_t size, uint8_t flags,
               Appointment* a) {
  RecordCursor cursor(bytes, size);
  cursor.skip(kBlocksOffset);
  if (flags & kAlarmFlag) cursor.skip(kAlarmSize);
  if (flags & kRepeatFlag) cursor.skip(kRepeatSize);
  if (flags & kExceptionsFlag) {
    uint16_t count = 0;
    if (cursor.readBE16(&count)) cursor.skip(kExceptionDateSize * count);
  }
  if (flags & kDescriptionFlag) a->description = cursor.takeText();
  if (flags & kNoteFlag) a->note = cursor.takeText();
}

Appointment parseAppointment(const uint8_t* bytes, uint32_t size) {
  Appointment a;
  a.startHour = byteOr(bytes, size, kStartHourOffset, kNoTime);
  a.startMinute = byteOr(bytes, size, kStartMinuteOffset, kNoTime);
  a.endHour = byteOr(bytes, size, kEndHourOffset, kNoTime);
  a.endMinute = byteOr(bytes, size, kEndMinuteOffset, kNoTime);
  a.date = size >= kDateOffset + 2 ? getBE16(bytes + kDateOffset) : kNoDate;
  a.description = RecordText{bytes, 0};
  a.note = RecordText{bytes, 0};
  readTexts(bytes, size, byteOr(bytes, size, kFlagsOffset, 0), &a);
  return a;
}

DateTexts formatDate(uint16_t date) {
  DateTexts d;
  if (date == kNoDate) {
    snprintf(d.text, sizeof d.text, "%s", kNoDateText);
    snprintf(d.key, sizeof d.key, "%s", kNoDateKey);
    return d;
  }
  const int year = (date >> kYearShift) + kFirstYear;
  const int month = (date >> kMonthShift) & kMonthMask;
  const int day = date & kDayMask;
  snprintf(d.text, sizeof d.text, kDateTextFormat, year, month, day);
  snprintf(d.key, sizeof d.key, kDateKeyFormat, year, month, day);
  return d;
}

TimeTexts formatTimes(const Appointment& a) {
  TimeTexts t;
  if (a.startHour == kNoTime || a.startMinute == kNoTime ||
      a.endHour == kNoTime || a.endMinute == kNoTime) {
    snprintf(t.start, sizeof t.start, "%s", kNoTimeText);
    snprintf(t.end, sizeof t.end, "%s", kNoTimeText);
    return t;
  }
  snprintf(t.start, sizeof t.start, kTimeFormat, a.startHour, a.startMinute);
  snprintf(t.end, sizeof t.end, kTimeFormat, a.endHour, a.endMinute);
  return t;
}

// The key is compared as text with each bound given; both bounds are
// inclusive.
bool inRange(const char* key, const char* date1, const char* date2) {
  if (date1 != nullptr && compareIgnoringCase(key, date1) < 0) return false;
  if (date2 != nullptr && compareIgnoringCase(key, date2) > 0) return false;
  return true;
}

void printAppointment(const char* mark, const Appointment& a,
                      const DateTexts& date) {
  const TimeTexts times = formatTimes(a);
  printOut(kLineStartFormat, mark);
  writeText(a.description);
  printOut(kLineMiddleFormat, date.text, times.start, times.end);
  writeEscapedText(a.note, false);
  printOut("%s", kLineEnd);
}

}  // namespace

void convertDatebook(const PalmDb* db, int verbose, int markDeleted,
                     const char* date1, const char* date2) {
  progressLine(verbose);
  for (int j = 0; j < db->nRec; ++j) {
    progressDot(verbose);
    RecInf rec;
    if (!fetchRecord(db, j, &rec)) break;
    // fetchRecord reads no record larger than recordBuffer.
    const Appointment a = parseAppointment(recordBuffer, rec.size);
    const DateTexts date = formatDate(a.date);
    if (!inRange(date.key, date1, date2)) continue;
    const bool deleted = markDeleted && (rec.attr & kDeletedAttr) != 0;
    printAppointment(deleted ? kDeletedMark : "", a, date);
  }
  progressLine(verbose);
}
