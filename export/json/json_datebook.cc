#include <cstdio>

#include "export/digits.h"
#include "export/json/json_appointment.h"
#include "export/json/json_database.h"
#include "export/json/json_kinds.h"
#include "records/datebook_record.h"

namespace {

const char* const kWeekdays[7] = {"sunday",   "monday", "tuesday", "wednesday",
                                  "thursday", "friday", "saturday"};
const char* const kRepeatTypes[6] = {
    "none", "daily", "weekly", "monthly-by-day", "monthly-by-date", "yearly"};
const char* const kAlarmUnits[3] = {"minutes", "hours", "days"};
const char* const kWeeksOfMonth[5] = {"first", "second", "third", "fourth",
                                      "last"};

// A name from a table, or the number as stored where no name fits.
void named(JsonWriter& json, const char* const* names, unsigned count,
           unsigned value) {
  if (value < count) {
    json.string(names[value]);
  } else {
    json.number(value);
  }
}

// A time of day; null when both its bytes are 0xFF (none), the numbers as
// stored otherwise.
void clockTime(JsonContext& c, const char* key, uint8_t hour, uint8_t minute) {
  c.json->key(key);
  if (hour == kNoTime && minute == kNoTime) {
    c.json->null();
    return;
  }
  char text[kDateTextSize];
  putClockTime(hour, minute, text);
  c.json->string(text);
}

void alarm(JsonContext& c, const Alarm& a) {
  JsonWriter& json = *c.json;
  json.key("alarm");
  if (!a.present || a.advance == -1) {
    json.null();
    return;
  }
  json.startObject();
  json.key("advance");
  json.number(a.advance);
  json.key("unit");
  named(json, kAlarmUnits, 3, a.unit);
  json.endObject();
}

}  // namespace

void writeRepeatMember(JsonContext& c, const RepeatRule& r) {
  JsonWriter& json = *c.json;
  json.key("repeat");
  if (!r.present) {
    json.null();
    return;
  }
  json.startObject();
  json.key("type");
  named(json, kRepeatTypes, 6, r.type);
  json.key("frequency");
  json.number(r.frequency);
  // The stored byte, which also holds what the names leave out (a weekly
  // repeat's eighth bit, a monthly one's week past the last).
  json.key("repeatOn");
  json.number(r.repeatOn);
  c.date("end", r.endDate);
  if (r.type == static_cast<uint8_t>(RepeatType::kWeekly)) {
    json.key("weekdays");
    json.startArray();
    for (unsigned d = 0; d < 7; ++d) {
      if (r.repeatOn & (1u << d)) json.string(kWeekdays[d]);
    }
    json.endArray();
  } else if (r.type == static_cast<uint8_t>(RepeatType::kMonthlyByDay)) {
    json.key("week");
    named(json, kWeeksOfMonth, 5, r.repeatOn / 7);
    json.key("weekday");
    json.string(kWeekdays[r.repeatOn % 7]);
  }
  json.key("startOfWeek");
  named(json, kWeekdays, 2, r.startOfWeek);
  json.endObject();
}

void writeAppointmentMembers(JsonContext& c, const Appointment& a) {
  JsonWriter& json = *c.json;
  c.date("date", a.date);
  // Only all four time bytes 0xFF make an untimed appointment; a start
  // without an end is a timed one.
  const bool untimed = a.startHour == kNoTime && a.startMinute == kNoTime &&
                       a.endHour == kNoTime && a.endMinute == kNoTime;
  json.key("untimed");
  json.boolean(untimed);
  clockTime(c, "start", a.startHour, a.startMinute);
  clockTime(c, "end", a.endHour, a.endMinute);
  alarm(c, a.alarm);
  writeRepeatMember(c, a.repeat);
  json.key("exceptions");
  json.startArray();
  for (uint16_t i = 0; i < a.exceptions.count; ++i) {
    c.date(nullptr, a.exceptions.date(i));
  }
  json.endArray();
  c.text("description", a.description);
  c.text("note", a.note);
}

namespace {

void datebookFields(JsonContext& c, const ExportRecord& r) {
  writeAppointmentMembers(c, parseAppointment(r.bytes, r.size));
}

}  // namespace

bool writeDatebookJson(const ExportJob& job, std::string* error) {
  return writeJsonDatabase(job, JsonKind{true, nullptr, datebookFields}, error);
}
