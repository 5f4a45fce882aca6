#include "convert/datebook.h"

#include <cstdio>

#include "records/record_walk.h"
#include "convert/text_writer.h"
#include "pdb/ascii_case.h"
#include "pdb/record_buffer.h"
#include "records/datebook_record.h"
#include "output/error_stream.h"
#include "output/standard_output.h"

namespace {

// The line of one appointment: the deleted mark and the description, then
// date, start and end, an empty field, "0", and the note.
constexpr const char* kDeletedMark = "__DELETED__";
constexpr const char* kLineStartFormat = "\"%s";
constexpr const char* kLineMiddleFormat =
    "\",\"%s\",\"%s\",\"%s\",\"\",\"0\",\"";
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

DateTexts formatDate(uint16_t date) {
  DateTexts d;
  if (date == kNoDate) {
    snprintf(d.text, sizeof d.text, "%s", kNoDateText);
    snprintf(d.key, sizeof d.key, "%s", kNoDateKey);
    return d;
  }
  const CivilDay day = unpackDate(date);
  snprintf(d.text, sizeof d.text, kDateTextFormat, day.year, day.month,
           day.day);
  snprintf(d.key, sizeof d.key, kDateKeyFormat, day.year, day.month, day.day);
  return d;
}

TimeTexts formatTimes(const Appointment& a) {
  TimeTexts t;
  if (a.untimed()) {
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
