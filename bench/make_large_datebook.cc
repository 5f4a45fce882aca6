// Writes datebook.pdb, a Datebook of the given number of appointments (at
// most 32767), and datebook-small.pdb of 100, into the folder given: a mix
// of timed and all-day appointments, weekly and monthly repeats with
// exceptions, alarms, descriptions and notes, as a busy handheld holds.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/datebook_records.h"
#include "tests/pdb_writer.h"

namespace {

DatebookRecord appointment(int i) {
  DatebookRecord r;
  const int day = 1 + i % 28;
  const int month = 1 + (i / 28) % 12;
  const int year = 1995 + (i / 336) % 30;
  r.on(year, month, day);
  if (i % 5 == 0) {
    r.times(0xFF, 0xFF, 0xFF, 0xFF);
  } else {
    r.times(static_cast<uint8_t>(8 + i % 10), static_cast<uint8_t>(i % 4 * 15),
            static_cast<uint8_t>(9 + i % 10), 0);
  }
  r.describe("Appointment " + std::to_string(i) + ", room " +
             std::to_string(i % 40) + "; bring the notes");
  if (i % 3 == 0) {
    r.withNote("Agenda:\n- the budget, the plan\n- what comes next\nCall " +
               std::to_string(5550000 + i));
  }
  if (i % 4 == 0) {
    r.alarm = true;
    r.alarmBytes = {15, 0};
  }
  if (i % 7 == 0) {
    r.repeat = true;
    r.repeatBytes = {2, 0};  // weekly on two days until the year's end
    appendBE16(r.repeatBytes, datebookDate(year, 12, 31));
    r.repeatBytes = r.repeatBytes + Bytes{1, 0x14, 0, 0};
    // The same day of the next month, which any day up to the 28th has.
    r.exceptions =
        std::vector<uint16_t>{datebookDate(year, month % 12 + 1, day)};
  } else if (i % 11 == 0) {
    r.repeat = true;
    r.repeatBytes = {3, 0, 0xFF, 0xFF, 1, 4 * 7 + 5, 0, 0};  // last Friday
  }
  return r;
}

bool write(const std::string& path, int count) {
  PdbFixture db = datebookDb();
  db.createTime = palmTimeOf(2001, 1, 15, 8, 30, 0);
  db.modifyTime = palmTimeOf(2001, 2, 2, 18, 45, 0);
  for (int i = 0; i < count; ++i) {
    db.addRecord(appointment(i).build(), 0, static_cast<uint32_t>(i + 1));
  }
  return writeBytes(path, db.build());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_large_datebook DIR RECORDS\n");
    return 2;
  }
  const std::string dir = argv[1];
  const int records = std::atoi(argv[2]);
  if (records < 1 || records > 32767) {
    std::fprintf(stderr, "make_large_datebook: 1 to 32767 records\n");
    return 2;
  }
  return write(dir + "/datebook.pdb", records) &&
                 write(dir + "/datebook-small.pdb", 100)
             ? 0
             : 1;
}
