/*
 * Assembles test records byte by byte: a datebook record comes first, then the optional location,
 * then blocks the caller has already framed, as ZoneBlock does for itself through calendarBlock.
 */
#include "tests/calendar_records.h"

Bytes CalendarRecord::build() const {
  DatebookRecord base = appointment;
  // Flags the test has set by hand stay as they are, so a record can hold a location without the
  // flag for it.
  if (location && !base.flags) {
    base.flags =
        static_cast<uint8_t>(base.workedOutFlags() | kCalendarLocationFlag);
  }
  Bytes out = base.build();
  if (location) out = out + textz(*location);
  for (const Bytes& b : blocks) out = out + b;
  return out;
}

Bytes calendarBlock(const std::string& tag, const Bytes& data) {
  Bytes out = bytesOf(tag);
  appendBE16(out, static_cast<uint16_t>(data.size()));
  return out + data;
}

Bytes ZoneBlock::build() const {
  Bytes data;
  // A negative offset goes in as two's complement: -300 becomes FE D4.
  appendBE16(data, static_cast<uint16_t>(offsetMinutes));
  for (const ZoneRuleBytes& r : {start, end}) {
    data = data + Bytes{r.hour, r.weekday, r.week, r.month};
  }
  appendBE16(data, shiftMinutes);
  data = data + Bytes{country, flags} + textz(name);
  return calendarBlock("Bd00", data);
}

Bytes hexBytes(const std::string& hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(
        static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return out;
}

PdbFixture calendarDb() {
  PdbFixture db;
  db.name = "CalendarDB-PDat";
  db.type = "DATA";
  db.creator = "PDat";
  return db;
}
