#include "convert/datebook.h"

#include "convert/text_writer.h"
#include "output/error_stream.h"
#include "output/line_format.h"
#include "output/standard_output.h"
#include "pdb/ascii_case.h"
#include "pdb/record_buffer.h"
#include "records/datebook_record.h"
#include "records/record_walk.h"

namespace {

// The line of one appointment: the deleted mark and the description, then
// date, start and end, an empty field, "0", and the note.
constexpr const char* kDeletedMark = "__DELETED__";
constexpr LineFormat kLineStart = lineFormat("\"%s");
constexpr LineFormat kLineMiddle =
    lineFormat("\",\"%s\",\"%s\",\"%s\",\"\",\"0\",\"");
constexpr const char* kLineEnd = "\"\n";

constexpr LineFormat kDateText = lineFormat("%04d/%02d/%02d");
constexpr LineFormat kDateKey = lineFormat("%04d%02d%02d");
constexpr LineFormat kNoDateText = lineFormat("1970/01/01");
constexpr LineFormat kNoDateKey = lineFormat("19700101");
constexpr LineFormat kTimeText = lineFormat("%02d:%02d");
constexpr LineFormat kNoTimeText = lineFormat("NONE");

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

DateTexts formatDate(uint16_t date) {
  DateTexts d;
  if (date == kNoDate) {
    formatLine(d.text, sizeof d.text, kNoDateText, {});
    formatLine(d.key, sizeof d.key, kNoDateKey, {});
    return d;
  }
  const CivilDay day = unpackDate(date);
  formatLine(d.text, sizeof d.text, kDateText, {day.year, day.month, day.day});
  formatLine(d.key, sizeof d.key, kDateKey, {day.year, day.month, day.day});
  return d;
}

TimeTexts formatTimes(const Appointment& a) {
  TimeTexts t;
  if (a.untimed()) {
    formatLine(t.start, sizeof t.start, kNoTimeText, {});
    formatLine(t.end, sizeof t.end, kNoTimeText, {});
    return t;
  }
  formatLine(t.start, sizeof t.start, kTimeText, {a.startHour, a.startMinute});
  formatLine(t.end, sizeof t.end, kTimeText, {a.endHour, a.endMinute});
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
  printLine(kLineStart, {mark});
  writeText(a.description);
  printLine(kLineMiddle, {date.text, times.start, times.end});
  writeEscapedText(a.note, false);
  writeOut(kLineEnd);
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
