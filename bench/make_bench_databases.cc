// Writes the databases that bench/speed.sh converts into FOLDER:
//
//   memo.pdb, datebook.pdb, address.pdb   32767 records each, the most a
//                                         database holds
//   plain.pdb, compressed.pdb, text.txt   a Doc e-text of 32767 records,
//                                         stored plain and compressed, and
//                                         the text both decode to
//   book.pdb, book.txt                    a typical compressed book of 100
//                                         records and its text
//   memo-typical.pdb                      a typical Memo database, 300 memos
//   datebook-typical.pdb,                 100 records each, for the memory
//   address-typical.pdb                   of quorvex-export on a small file
//   todo.pdb, contacts.pdb                32767 records each, some fields
//                                         filled, as in the others
//   datebook-full.pdb, address-full.pdb,  32767 records each with every
//   todo-full.pdb, contacts-full.pdb,     field filled: every appointment
//   calendar-full.pdb                     timed, with alarm, repeat,
//                                         exceptions, description and note
//                                         (and in the Palm OS 5 Calendar a
//                                         location, every other one a zone);
//                                         every Address and Contacts field,
//                                         phone and the birthday; every task
//                                         with a due date and a note
#include <cstdio>
#include <string>

#include "tests/address_records.h"
#include "tests/calendar_records.h"
#include "tests/contacts_records.h"
#include "tests/datebook_records.h"
#include "tests/doc_records.h"
#include "tests/memo_records.h"
#include "tests/todo_records.h"

namespace {

constexpr int kMostRecords = 32767;

// Record k's unique id: each its own, as the handheld gives them.
uint32_t uniqueIdOf(int k) { return 0x100000u + static_cast<uint32_t>(k); }

// The words of one record: a slice of prose of a length that varies with
// the record, without line feeds unless kept.
std::string proseOf(const Bytes& prose, size_t record, size_t longest,
                    bool keepLineFeeds) {
  const size_t length = 1 + (record * 7919) % longest;
  const size_t start = (record * 104729) % (prose.size() - length);
  std::string text(prose.begin() + start, prose.begin() + start + length);
  if (!keepLineFeeds) {
    for (char& c : text) c = c == '\n' ? ' ' : c;
  }
  return text;
}

PdbFixture memoDatabase(const Bytes& prose, int records, size_t longest) {
  PdbFixture db = memoDb();
  for (int k = 0; k < records; ++k) {
    db.addRecord(textz(proseOf(prose, k, longest, true)),
                 static_cast<uint8_t>(k % 16), uniqueIdOf(k));
  }
  return db;
}

PdbFixture datebookDatabase(const Bytes& prose, int records) {
  PdbFixture db = datebookDb();
  for (int k = 0; k < records; ++k) {
    DatebookRecord r;
    r.on(1995 + k % 30, 1 + k % 12, 1 + k % 28);
    const int start = k % 24;
    const int end = start < 23 ? start + 1 : start;
    r.times(static_cast<uint8_t>(start), static_cast<uint8_t>(k % 60),
            static_cast<uint8_t>(end), static_cast<uint8_t>(k % 60));
    if (k % 11 == 0) r.times(0xFF, 0xFF, 0xFF, 0xFF);
    // Ten minutes ahead; weekly on Monday and Wednesday until 2031-12-31.
    r.alarm = k % 3 == 0;
    r.alarmBytes = Bytes{10, 0};
    r.repeat = k % 5 == 0;
    r.repeatBytes = Bytes{2, 0, 0xFF, 0x9F, 1, 0x0A, 1, 0};
    r.describe(proseOf(prose, k, 60, false));
    if (k % 4 == 0) r.withNote(proseOf(prose, k + 1, 300, true));
    db.addRecord(r.build(), static_cast<uint8_t>(k % 16), uniqueIdOf(k));
  }
  return db;
}

PdbFixture addressDatabase(const Bytes& prose, int records) {
  PdbFixture db = addressDb();
  for (int k = 0; k < records; ++k) {
    AddressRecord r;
    r.field(0, proseOf(prose, k, 12, false));
    r.field(1, proseOf(prose, k + 1, 10, false));
    if (k % 3 == 0) r.field(2, proseOf(prose, k + 2, 30, false));
    r.field(3, "+1 555 " + std::to_string(1000000 + k));
    if (k % 2 == 0) r.field(4, "+1 555 " + std::to_string(2000000 + k));
    if (k % 4 == 0) r.field(7, "name" + std::to_string(k) + "@example.org");
    r.field(8,
            std::to_string(k % 500) + " " + proseOf(prose, k + 3, 20, false));
    r.field(9, proseOf(prose, k + 4, 14, false));
    r.field(11, std::to_string(10000 + k % 90000));
    if (k % 6 == 0) r.field(18, proseOf(prose, k + 5, 200, true));
    r.phones(0, 1, 2, 7, 4);
    db.addRecord(r.build(), static_cast<uint8_t>(k % 16), uniqueIdOf(k));
  }
  return db;
}

// The four kinds of repeat in turn, each with its stored bytes: type, a
// pad, the end date (0xFFFF: none), the interval, the days or the week
// and day, the first day of the week, a pad.
Bytes repeatOf(int k) {
  static const Bytes kRepeats[] = {
      {1, 0, 0xFF, 0x9F, 2, 0, 0, 0},     // every other day to 2031-12-31
      {2, 0, 0xFF, 0x9F, 1, 0x0A, 1, 0},  // Monday and Wednesday
      {3, 0, 0xFF, 0xFF, 1, 9, 0, 0},     // the second Tuesday, for ever
      {5, 0, 0xFF, 0xFF, 1, 0, 0, 0},     // once a year, for ever
  };
  return kRepeats[k % 4];
}

// Appointment k with every block filled.
DatebookRecord fullAppointment(const Bytes& prose, int k) {
  const int year = 1995 + k % 30;
  const int month = 1 + k % 12;
  const int day = 1 + k % 28;
  DatebookRecord r;
  r.on(year, month, day);
  const int start = k % 23;
  r.times(static_cast<uint8_t>(start), static_cast<uint8_t>(k % 60),
          static_cast<uint8_t>(start + 1), static_cast<uint8_t>(k % 60));
  // 5 to 20 minutes, hours or days ahead.
  r.alarm = true;
  r.alarmBytes =
      Bytes{static_cast<uint8_t>(5 + k % 16), static_cast<uint8_t>(k % 3)};
  r.repeat = true;
  r.repeatBytes = repeatOf(k);
  r.exceptions = std::vector<uint16_t>{datebookDate(year, month % 12 + 1, day),
                                       datebookDate(year + 1, month, day),
                                       datebookDate(year + 2, month, day)};
  r.describe(proseOf(prose, k, 60, false));
  r.withNote(proseOf(prose, k + 1, 300, true));
  return r;
}

PdbFixture fullDatebookDatabase(const Bytes& prose, int records) {
  PdbFixture db = datebookDb();
  for (int k = 0; k < records; ++k) {
    db.addRecord(fullAppointment(prose, k).build(),
                 static_cast<uint8_t>(k % 16), uniqueIdOf(k));
  }
  return db;
}

// Every appointment also with a location, and every other one with the
// zone of its times.
PdbFixture fullCalendarDatabase(const Bytes& prose, int records) {
  PdbFixture db = calendarDb();
  for (int k = 0; k < records; ++k) {
    CalendarRecord r;
    r.appointment = fullAppointment(prose, k);
    r.location = proseOf(prose, k + 2, 30, false);
    if (k % 2 == 0) r.blocks.push_back(ZoneBlock().build());
    db.addRecord(r.build(), static_cast<uint8_t>(k % 16), uniqueIdOf(k));
  }
  return db;
}

PdbFixture fullAddressDatabase(const Bytes& prose, int records) {
  PdbFixture db = addressDb();
  for (int k = 0; k < records; ++k) {
    AddressRecord r;
    r.field(0, proseOf(prose, k, 12, false));
    r.field(1, proseOf(prose, k + 1, 10, false));
    r.field(2, proseOf(prose, k + 2, 30, false));
    for (int i = 0; i < 5; ++i) {
      r.field(3 + i, i == 4
                         ? "name" + std::to_string(k) + "@example.org"
                         : "+1 555 " + std::to_string(1000000 * (i + 1) + k));
    }
    r.field(8,
            std::to_string(k % 500) + " " + proseOf(prose, k + 3, 20, false));
    r.field(9, proseOf(prose, k + 4, 14, false));
    r.field(10, proseOf(prose, k + 5, 10, false));
    r.field(11, std::to_string(10000 + k % 90000));
    r.field(12, proseOf(prose, k + 6, 12, false));
    r.field(13, proseOf(prose, k + 7, 20, false));
    for (int i = 0; i < 4; ++i) {
      r.field(14 + i, proseOf(prose, k + 8 + i, 16, false));
    }
    r.field(18, proseOf(prose, k + 12, 200, true));
    r.phones(static_cast<uint8_t>(k % 8), 1, 2, static_cast<uint8_t>(k % 4), 4);
    db.addRecord(r.build(), static_cast<uint8_t>(k % 16), uniqueIdOf(k));
  }
  return db;
}

PdbFixture todoDatabase(const Bytes& prose, int records, bool full) {
  CategoryBlock categories;
  categories.names[0] = "Unfiled";
  for (int i = 1; i < 16; ++i) {
    categories.names[i] = "Category " + std::to_string(i);
    categories.ids[i] = static_cast<uint8_t>(i);
  }
  categories.lastUniqueID = 15;
  PdbFixture db = todoDb(categories);
  for (int k = 0; k < records; ++k) {
    TodoRecord r;
    r.due = !full && k % 7 == 0
                ? kDatebookNoDate
                : datebookDate(1995 + k % 30, 1 + k % 12, 1 + k % 28);
    r.priority = static_cast<uint8_t>(1 + k % 5);
    r.completed = k % 3 == 0;
    r.description = proseOf(prose, k, 60, false);
    if (full || k % 4 == 0) r.note = proseOf(prose, k + 1, 300, true);
    db.addRecord(r.build(), static_cast<uint8_t>(k % 16), uniqueIdOf(k));
  }
  return db;
}

PdbFixture contactsDatabase(const Bytes& prose, int records, bool full) {
  PdbFixture db = contactsDb();
  for (int k = 0; k < records; ++k) {
    ContactsRecord r;
    for (int i = 0; i < 7; ++i) r.phoneKinds[i] = static_cast<uint8_t>(i);
    r.displayedPhone = static_cast<uint8_t>(k % 7);
    r.messengerKinds = {static_cast<uint8_t>(k % 5), 2};
    r.addressKinds = {0, 1, 2};
    r.field(0, proseOf(prose, k, 12, false));
    r.field(1, proseOf(prose, k + 1, 10, false));
    if (full || k % 3 == 0) r.field(2, proseOf(prose, k + 2, 30, false));
    r.field(4, "+1 555 " + std::to_string(1000000 + k));
    if (full || k % 2 == 0) r.field(5, "+1 555 " + std::to_string(2000000 + k));
    if (full || k % 4 == 0)
      r.field(8, "name" + std::to_string(k) + "@example.org");
    r.field(23,
            std::to_string(k % 500) + " " + proseOf(prose, k + 3, 20, false));
    r.field(24, proseOf(prose, k + 4, 14, false));
    r.field(26, std::to_string(10000 + k % 90000));
    if (full || k % 6 == 0) r.field(38, proseOf(prose, k + 5, 200, true));
    if (full) {
      for (int i = 0; i < kContactsFields; ++i) {
        if (!r.fields[i]) r.field(i, proseOf(prose, k + 6 + i, 16, false));
      }
      r.birthday = datebookDate(1950 + k % 50, 1 + k % 12, 1 + k % 28);
      r.reminderDays = static_cast<uint8_t>(k % 10);
    }
    db.addRecord(r.build(), static_cast<uint8_t>(k % 16), uniqueIdOf(k));
  }
  return db;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: make_bench_databases FOLDER\n");
    return 2;
  }
  const std::string dir = argv[1];
  const Bytes prose = sampleProse(1 << 20, 3);
  const Bytes text =
      sampleProse(static_cast<size_t>(kMostRecords - 1) * kDocRecordTextSize);
  const Bytes bookText = sampleProse(100 * kDocRecordTextSize, 9);
  const bool ok =
      writeBytes(dir + "/memo.pdb",
                 memoDatabase(prose, kMostRecords, 4000).build()) &&
      writeBytes(dir + "/memo-typical.pdb",
                 memoDatabase(prose, 300, 1000).build()) &&
      writeBytes(dir + "/datebook.pdb",
                 datebookDatabase(prose, kMostRecords).build()) &&
      writeBytes(dir + "/datebook-typical.pdb",
                 datebookDatabase(prose, 100).build()) &&
      writeBytes(dir + "/address.pdb",
                 addressDatabase(prose, kMostRecords).build()) &&
      writeBytes(dir + "/address-typical.pdb",
                 addressDatabase(prose, 100).build()) &&
      writeBytes(dir + "/todo.pdb",
                 todoDatabase(prose, kMostRecords, false).build()) &&
      writeBytes(dir + "/contacts.pdb",
                 contactsDatabase(prose, kMostRecords, false).build()) &&
      writeBytes(dir + "/datebook-full.pdb",
                 fullDatebookDatabase(prose, kMostRecords).build()) &&
      writeBytes(dir + "/calendar-full.pdb",
                 fullCalendarDatabase(prose, kMostRecords).build()) &&
      writeBytes(dir + "/address-full.pdb",
                 fullAddressDatabase(prose, kMostRecords).build()) &&
      writeBytes(dir + "/todo-full.pdb",
                 todoDatabase(prose, kMostRecords, true).build()) &&
      writeBytes(dir + "/contacts-full.pdb",
                 contactsDatabase(prose, kMostRecords, true).build()) &&
      writeBytes(dir + "/text.txt", text) &&
      writeBytes(dir + "/plain.pdb",
                 docBook("Large plain", text, kDocPlain).build()) &&
      writeBytes(dir + "/compressed.pdb",
                 docBook("Large compressed", text, kDocCompressed).build()) &&
      writeBytes(dir + "/book.txt", bookText) &&
      writeBytes(dir + "/book.pdb",
                 docBook("Typical book", bookText, kDocCompressed).build());
  return ok ? 0 : 1;
}
