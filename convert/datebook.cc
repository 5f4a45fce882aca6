#include "convert/datebook.h"

#include <cstring>

#include "convert/text_writer.h"
#include "output/error_stream.h"
#include "output/format_writer.h"
#include "output/line_format.h"
#include "output/reserved_line.h"
#include "pdb/ascii_case.h"
#include "pdb/record_buffer.h"
#include "records/datebook_record.h"
#include "walk/record_walk.h"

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

// The key of a date, "YYYYMMDD", for the range.
struct DateKey {
  char text[kDateKeySize];
};

DateKey dateKey(uint16_t date) {
  DateKey key;
  if (date == kNoDate) {
    formatLine(key.text, sizeof key.text, kNoDateKey, {});
    return key;
  }
  const CivilDay day = unpackDate(date);
  formatLine(key.text, sizeof key.text, kDateKey,
             {day.year, day.month, day.day});
  return key;
}

void printDate(ReservedLine& line, uint16_t date) {
  if (date == kNoDate) {
    appendFormat<kNoDateText>(line);
    return;
  }
  const CivilDay day = unpackDate(date);
  appendFormat<kDateText>(line, day.year, day.month, day.day);
}

void printTime(ReservedLine& line, bool untimed, uint8_t hour, uint8_t minute) {
  if (untimed) {
    appendFormat<kNoTimeText>(line);
    return;
  }
  appendFormat<kTimeText>(line, hour, minute);
}

// The key is compared as text with each bound given; both bounds are
// inclusive.
bool inRange(uint16_t date, const char* date1, const char* date2) {
  if (date1 == nullptr && date2 == nullptr) return true;
  const DateKey key = dateKey(date);
  if (date1 != nullptr && compareIgnoringCase(key.text, date1) < 0) {
    return false;
  }
  if (date2 != nullptr && compareIgnoringCase(key.text, date2) > 0) {
    return false;
  }
  return true;
}

// The middle of the line is kLineMiddle, its three texts printed in place.
void printAppointment(const TextValue& mark, const Appointment& a) {
  // The note escaped doubles at most, and the escaping may store a word
  // past the last byte it writes.
  const size_t most = literalLength(kLineStart) + mark.length +
                      a.description.length + literalLength(kLineMiddle) +
                      kDateTextSize + 2 * kTimeTextSize +
                      2 * size_t{a.note.length} + kWordBytes + strlen(kLineEnd);
  ReservedLine line(most);
  appendFormat<kLineStart>(line, mark);
  line.put(a.description.bytes, a.description.length);
  const bool untimed = a.untimed();
  appendLiteral<kLineMiddle, 0>(line);
  printDate(line, a.date);
  appendLiteral<kLineMiddle, 1>(line);
  printTime(line, untimed, a.startHour, a.startMinute);
  appendLiteral<kLineMiddle, 2>(line);
  printTime(line, untimed, a.endHour, a.endMinute);
  appendLiteral<kLineMiddle, 3>(line);
  writeEscapedText(line, a.note);
  line.put(kLineEnd);
  line.finish();
}

}  // namespace

void convertDatebook(const PalmDb* db, int verbose, int markDeleted,
                     const char* date1, const char* date2) {
  const TextValue deletedMark = textValue(kDeletedMark);
  const TextValue noMark = textValue("");
  progressLine(verbose);
  for (int j = 0; j < db->nRec; ++j) {
    progressDot(verbose);
    RecInf rec;
    if (!fetchRecord(db, j, &rec)) break;
    // fetchRecord reads no record larger than recordBuffer.
    const Appointment a = parseAppointment(recordBuffer, rec.size);
    if (!inRange(a.date, date1, date2)) continue;
    const bool deleted = markDeleted && (rec.attr & kDeletedAttr) != 0;
    printAppointment(deleted ? deletedMark : noMark, a);
  }
  progressLine(verbose);
}
