// Calendar databases of Palm OS 5 as JSON: the Datebook's members, the
// location, the time zone and every block after the texts.
#include <string>

#include "export/base64.h"
#include "export/json/json_appointment.h"
#include "export/json/json_database.h"
#include "export/json/json_kinds.h"
#include "records/calendar_record.h"

namespace {

// Indexed by the weekday of a daylight rule, with Sunday as 0.
const char* const kWeekdays[7] = {"sunday",   "monday", "tuesday", "wednesday",
                                  "thursday", "friday", "saturday"};
const char* const kWeeks[5] = {"first", "second", "third", "fourth", "last"};

// A value without a name is kept as its number, so readers may meet a string or a number: week 4
// gives "last", week 5 gives 5.
void nameOrNumber(JsonWriter& json, const char* const* names, unsigned count,
                  unsigned value) {
  if (value < count) {
    json.string(names[value]);
  } else {
    json.number(value);
  }
}

void daylightRule(JsonWriter& json, const char* key, const DaylightRule& r) {
  json.key(key);
  json.startObject();
  json.key("month");
  json.number(r.month);
  json.key("week");
  nameOrNumber(json, kWeeks, 5, r.week);
  json.key("weekday");
  nameOrNumber(json, kWeekdays, 7, r.weekday);
  json.key("hour");
  json.number(r.hour);
  json.endObject();
}

void timeZone(JsonContext& c, const RecordZone& z) {
  JsonWriter& json = *c.json;
  json.key("timeZone");
  // A zone that is not whole is treated like an absent one; none of its parts are written.
  if (!z.present || !z.whole) {
    json.null();
    return;
  }
  json.startObject();
  c.text("name", z.name);
  json.key("offsetMinutes");
  json.number(z.offsetMinutes);
  json.key("daylight");
  // Without a shift the start and end rules change nothing, so null replaces the whole object.
  if (z.daylightMinutes == 0) {
    json.null();
  } else {
    json.startObject();
    json.key("shiftMinutes");
    json.number(z.daylightMinutes);
    daylightRule(json, "start", z.start);
    daylightRule(json, "end", z.end);
    json.endObject();
  }
  json.key("country");
  json.number(z.country);
  json.key("flags");
  json.number(z.flags);
  json.endObject();
}

// A tag of printable ASCII as it is, any other as its bytes in hex.
std::string tagText(const uint8_t* tag) {
  std::string text(reinterpret_cast<const char*>(tag), kBlockTagSize);
  // One unprintable byte turns the whole tag into hex: the bytes 41 00 42 43 become "0x41004243".
  // Bytes from 0x80 up are caught whether char is signed (negative, below 0x20) or unsigned (above
  // 0x7E). The break is needed because the loop walks the very string that was just replaced.
  for (char ch : text) {
    if (ch < 0x20 || ch > 0x7E) {
      static const char kHex[] = "0123456789abcdef";
      text = "0x";
      for (uint32_t i = 0; i < kBlockTagSize; ++i) {
        text += kHex[tag[i] >> 4];
        text += kHex[tag[i] & 0x0F];
      }
      break;
    }
  }
  return text;
}

// scan is passed by value, so the walk advances this copy and not the event's own.
void blocks(JsonContext& c, CalendarBlocks scan) {
  JsonWriter& json = *c.json;
  json.key("blocks");
  json.startArray();
  CalendarBlock block;
  while (scan.next(&block)) {
    json.startObject();
    json.key("tag");
    json.string(tagText(block.tag));
    json.key("length");
    json.number(block.length);
    if (block.cut()) {
      json.key("cut");
      json.boolean(true);
    }
    // c.text uses scratch too, so it is cleared here and handed to the writer before anything else
    // can fill it.
    c.scratch.clear();
    appendBase64(block.data.bytes, block.data.length, &c.scratch);
    json.key("data");
    json.string(c.scratch);
    json.endObject();
  }
  json.endArray();
  json.key("trailingBytes");
  // Asked only after the loop, when what remains is what next did not take as a block.
  json.number(scan.remaining());
}

void calendarFields(JsonContext& c, const ExportRecord& r) {
  const CalendarEvent e = parseCalendarEvent(r.bytes, r.size);
  // The event passes as an Appointment, so the members shared with the Datebook come from the
  // shared code.
  writeAppointmentMembers(c, e);
  c.text("location", e.location);
  timeZone(c, e.zone);
  c.json->key("untimedMarker");
  c.json->boolean(e.untimedMarker);
  blocks(c, e.blocks);
}

}  // namespace

bool writeCalendarEventsJson(const ExportJob& job, std::string* error) {
  return writeJsonDatabase(job, JsonKind{true, nullptr, calendarFields}, error);
}
