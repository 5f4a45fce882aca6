#include "convert/datebook.h"

#include <cstring>
#include <string>

#include "bytes/ascii_case.h"
#include "convert/text_writer.h"
#include "output/error_stream.h"
#include "output/format_writer.h"
#include "output/line_format.h"
#include "output/reserved_line.h"
#include "records/datebook_record.h"
#include "walk/record_buffer.h"
#include "walk/record_walk.h"

namespace {

// The line of one appointment: the deleted mark and the description, then
// date, start and end, an empty field, "0", and the note.
constexpr const char* kDeletedMark = "__DELETED__";
constexpr LineFormat kLineStart = lineFormat("\"%s");
constexpr LineFormat kLineMiddle =
    lineFormat("\",\"%s\",\"%s\",\"%s\",\"\",\"0\",\"");
constexpr LineFormat kLineEnd = lineFormat("\"\n");

constexpr LineFormat kDateText = lineFormat("%04d/%02d/%02d");
constexpr LineFormat kDateKey = lineFormat("%04d%02d%02d");
constexpr LineFormat kNoDateText = lineFormat("1970/01/01");
constexpr LineFormat kNoDateKey = lineFormat("19700101");
constexpr LineFormat kTimeText = lineFormat("%02d:%02d");
constexpr LineFormat kNoTimeText = lineFormat("NONE");

// "YYYYMMDD" with its NUL (years reach 2031 at most), in room for the widest
// numbers the format could take.
constexpr size_t kDateKeySize = formatRoomBesideTexts(kDateKey) + 1;

// The key of a date, "YYYYMMDD", for the range.
struct DateKey {
  char text[kDateKeySize];
};

DateKey dateKey(uint16_t date) {
  DateKey key;
  if (date == kNoDate) {
    formatText<kNoDateKey>(key.text);
    return key;
  }
  const CivilDay day = unpackDate(date);
  formatText<kDateKey>(key.text, day.year, day.month, day.day);
  return key;
}

uint8_t* putDate(uint8_t* to, uint16_t date) {
  if (date == kNoDate) return putFormat<kNoDateText>(to);
  const CivilDay day = unpackDate(date);
  return putFormat<kDateText>(to, day.year, day.month, day.day);
}

uint8_t* putTime(uint8_t* to, bool untimed, uint8_t hour, uint8_t minute) {
  if (untimed) return putFormat<kNoTimeText>(to);
  return putFormat<kTimeText>(to, hour, minute);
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

// Both texts lie in the rest of the record and escaped double at most;
// the copies may store a block past the last byte they write. The texts
// without date or time are no longer than the formats with them.
constexpr size_t longestLine(size_t markLength, size_t textBytes) {
  return formatRoomBesideTexts(kLineStart) + markLength +
         literalLength(kLineMiddle) + formatRoomBesideTexts(kDateText) +
         2 * formatRoomBesideTexts(kTimeText) + 2 * textBytes + kTextCopySlack +
         literalLength(kLineEnd);
}

// Records are read whole into a buffer of kRecordBufferSize bytes.
static_assert(
    fitsReservedLine(longestLine(std::char_traits<char>::length(kDeletedMark),
                                 kRecordBufferSize)),
    "the longest appointment line is built in place");

// The middle of the line is kLineMiddle, its three texts put in place. The
// description and the note are written as they are read from the rest of the
// record: each one's end and its bytes are found in the one pass. Room for
// the longest line the record can give is made and checked once; the pieces
// then go straight in.
void printAppointment(const TextValue& mark, const AppointmentHead& a,
                      RecordCursor* texts) {
  const size_t most = longestLine(mark.length, texts->remaining());
  ReservedLine line(most);
  uint8_t* const start = line.position();
  uint8_t* to = putFormat<kLineStart>(start, mark);
  if (a.hasDescription()) to = writeTextAt<Escapes::kNone>(to, texts);
  const bool untimed = a.untimed();
  to = putFormatPiece<kLineMiddle, 0>(to);
  to = putDate(to, a.date);
  to = putFormatPiece<kLineMiddle, 1>(to);
  to = putTime(to, untimed, a.startHour, a.startMinute);
  to = putFormatPiece<kLineMiddle, 2>(to);
  to = putTime(to, untimed, a.endHour, a.endMinute);
  to = putFormatPiece<kLineMiddle, 3>(to);
  if (a.hasNote()) to = writeTextAt<Escapes::kLineFeeds>(to, texts);
  to = putFormat<kLineEnd>(to);
  line.skip(static_cast<size_t>(to - start));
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
    const uint8_t* bytes = nullptr;
    if (!findRecord(db, j, &rec, &bytes)) break;
    RecordCursor cursor(bytes, rec.size);
    const AppointmentHead a = readAppointmentHead(&cursor);
    if (!inRange(a.date, date1, date2)) continue;
    const bool deleted = markDeleted && (rec.attr & kDeletedAttr) != 0;
    printAppointment(deleted ? deletedMark : noMark, a, &cursor);
  }
  progressLine(verbose);
}
