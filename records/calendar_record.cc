/*
 * Decodes a calendar record: the appointment head, up to three texts, then tagged blocks.
 * parseCalendarEvent moves one cursor through head and texts, hands the remaining bytes to a
 * CalendarBlocks, and scans them once for the time zone and the untimed marker. parseRecordZone
 * decodes the zone's data, and observesDaylight judges later whether its rules can be used.
 */
#include "records/calendar_record.h"

#include <cstring>

#include "pdb/byte_order.h"

namespace {

constexpr uint8_t kLocationFlag = 0x02;
constexpr uint32_t kBlockLengthSize = 2;

constexpr uint32_t kZoneOffsetAt = 0;
constexpr uint32_t kZoneStartAt = 2;
constexpr uint32_t kZoneEndAt = 6;
constexpr uint32_t kZoneShiftAt = 10;
constexpr uint32_t kZoneCountryAt = 12;
constexpr uint32_t kZoneFlagsAt = 13;
constexpr uint32_t kZoneNameAt = 14;

constexpr uint8_t kLastWeek = 4;
constexpr uint8_t kLastMonth = 12;
constexpr uint8_t kLastWeekday = 6;
constexpr uint8_t kLastHour = 23;

DaylightRule ruleAt(const uint8_t* bytes) {
  return DaylightRule{bytes[0], bytes[1], bytes[2], bytes[3]};
}

// Month 0, which stands for no rule, fails here, as does any byte out of range, so a zeroed rule
// is never real.
bool isRealRule(const DaylightRule& r) {
  return r.hour <= kLastHour && r.weekday <= kLastWeekday &&
         r.week <= kLastWeek && r.month >= 1 && r.month <= kLastMonth;
}

}  // namespace

bool CalendarBlock::is(const char* name) const {
  return std::memcmp(tag, name, kBlockTagSize) == 0;
}

bool CalendarBlocks::next(CalendarBlock* block) {
  if (cursor_.remaining() < kBlockTagSize + kBlockLengthSize) return false;
  block->tag = cursor_.position();
  cursor_.skip(kBlockTagSize);
  cursor_.readBE16(&block->length);
  // The data is cut to what the record holds while length keeps the stated value; cut() compares
  // the two. With 10 stated and 6 left, data.length is 6 and the next call returns false.
  const uint32_t there =
      block->length < cursor_.remaining() ? block->length : cursor_.remaining();
  block->data = RecordText{cursor_.position(), there};
  cursor_.skip(there);
  return true;
}

bool RecordZone::observesDaylight() const {
  return daylightMinutes != 0 && isRealRule(start) && isRealRule(end) &&
         start.month != end.month;
}

RecordZone parseRecordZone(const RecordText& data) {
  RecordZone zone = {};
  zone.present = true;
  zone.name = RecordText{data.bytes, 0};
  // Data shorter than the 14 fixed bytes leaves the zone present but not whole, with zero numbers
  // and an empty name.
  if (data.length < kZoneNameAt) return zone;
  const uint8_t* b = data.bytes;
  zone.whole = true;
  zone.offsetMinutes = static_cast<int16_t>(getBE16(b + kZoneOffsetAt));
  zone.start = ruleAt(b + kZoneStartAt);
  zone.end = ruleAt(b + kZoneEndAt);
  zone.daylightMinutes = getBE16(b + kZoneShiftAt);
  zone.country = b[kZoneCountryAt];
  zone.flags = b[kZoneFlagsAt];
  RecordCursor name(b + kZoneNameAt, data.length - kZoneNameAt);
  zone.name = name.takeText();
  return zone;
}

CalendarEvent parseCalendarEvent(const uint8_t* bytes, uint32_t size) {
  CalendarEvent e;
  RecordCursor cursor(bytes, size);
  static_cast<AppointmentHead&>(e) = readAppointmentHead(&cursor);
  const RecordText none{bytes, 0};
  e.description = e.note = e.location = none;
  // The texts have no tags, so they must be taken in this order, each under its own flag.
  if (e.hasDescription()) e.description = cursor.takeText();
  if (e.hasNote()) e.note = cursor.takeText();
  if (e.flags & kLocationFlag) e.location = cursor.takeText();
  e.blocks = CalendarBlocks(cursor.position(), cursor.remaining());
  e.zone = RecordZone{};
  e.zone.name = none;
  e.untimedMarker = false;
  // Scanning advances a copy, so the blocks handed to the caller still start at the first one.
  CalendarBlocks scan = e.blocks;
  CalendarBlock block;
  while (scan.next(&block)) {
    // The first zone block wins; later ones fall through and change nothing.
    if (block.is("Bd00") && !e.zone.present) {
      e.zone = parseRecordZone(block.data);
      // A block stating 30 bytes with 20 in the record passes the 14-byte test, but its name may
      // be cut, so it must not count as whole.
      e.zone.whole = e.zone.whole && !block.cut();
    } else if (block.is("Bd01")) {
      e.untimedMarker = true;
    }
  }
  return e;
}
