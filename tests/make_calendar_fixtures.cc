// Writes the databases that the calendar and address-book clients import
// (the clients stage) into the folder given as the only argument:
// datebook.pdb, todo.pdb, address.pdb, contacts.pdb, clock-changes.pdb, and
// the Calendar and Tasks of Palm OS 5 as calendar-os5.pdb and tasks-os5.pdb.
// tests/clients/clients_test.py holds what each client must list from them.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/address_records.h"
#include "tests/contacts_records.h"
#include "tests/datebook_records.h"
#include "tests/memo_records.h"
#include "tests/palm_os5_calendar_samples.h"
#include "tests/pdb_writer.h"
#include "tests/todo_records.h"

namespace {

// Stands in the hour and the minute of both start and end for an event that has no time of day, as
// Holiday and Birthday do in datebook().
constexpr uint8_t kUntimed = 0xFF;
// An attribute bit ORed with the category number: 2 | 0x10 gives 0x12, a secret record in category
// 2.
constexpr uint8_t kSecret = 0x10;

// The values count up from 1 and go unchanged into the first repeat byte, so a value inserted in
// the middle would renumber those after it.
enum Repeat : uint8_t {
  kDaily = 1,
  kWeekly,
  kMonthlyByDay,
  kMonthlyByDate,
  kYearly
};

// Passes the date on unchecked, which lets datebook() ask for month 13.
DatebookRecord event(int year, int month, int day, uint8_t startHour,
                     uint8_t startMinute, uint8_t endHour, uint8_t endMinute,
                     const std::string& description) {
  DatebookRecord r;
  r.times(startHour, startMinute, endHour, endMinute)
      .on(year, month, day)
      .describe(description);
  return r;
}

// Changes r in place and returns it, so that a call can go straight on to build(). The eight bytes
// are type, 0, the end date with its high byte first, frequency, repeatOn, startOfWeek and 0. What
// repeatOn means depends on the type: one bit per weekday for weekly, week * 7 + weekday for
// monthly by day; the other types here leave it 0.
DatebookRecord& repeats(DatebookRecord& r, uint8_t type, uint16_t end,
                        uint8_t frequency, uint8_t repeatOn = 0,
                        uint8_t startOfWeek = 0) {
  r.repeat = true;
  r.repeatBytes = {type, 0};
  appendBE16(r.repeatBytes, end);
  r.repeatBytes = r.repeatBytes + Bytes{frequency, repeatOn, startOfWeek, 0};
  return r;
}

// The advance is signed but stored as its raw byte: 15 becomes 0x0F, and -1 would become 0xFF.
DatebookRecord& alarm(DatebookRecord& r, int8_t advance, uint8_t unit) {
  r.alarm = true;
  r.alarmBytes = {static_cast<uint8_t>(advance), unit};
  return r;
}

PdbFixture datebook() {
  PdbFixture db = datebookDb();
  db.createTime = palmTimeOf(2001, 1, 15, 8, 30, 0);
  db.modifyTime = palmTimeOf(2001, 2, 2, 18, 45, 0);
  std::vector<DatebookRecord> records;

  DatebookRecord weekly = event(2001, 2, 5, 10, 0, 11, 0, "Weekly meeting");
  // Mondays and Wednesdays (bits 1 and 3) until the end of February, not on
  // Valentine's day.
  repeats(weekly, kWeekly, datebookDate(2001, 2, 28), 1, 0x0A, 1);
  weekly.exceptions = std::vector<uint16_t>{datebookDate(2001, 2, 14)};
  records.push_back(weekly);

  DatebookRecord lastFriday = event(2001, 2, 23, 16, 0, 17, 0, "Last Friday");
  // 4 * 7 + 5 = 33: weeks count from 0 with 4 for the last one, weekdays from Sunday as 0, so 5 is
  // Friday. March 2001 has five Fridays and tells the last one, the 30th, from the fourth, the
  // 23rd.
  repeats(lastFriday, kMonthlyByDay, datebookDate(2001, 5, 31), 1, 4 * 7 + 5);
  records.push_back(lastFriday);

  DatebookRecord secondTuesday =
      event(2001, 2, 13, 18, 30, 20, 0, "Second Tuesday");
  // 1 * 7 + 2 = 9 is the Tuesday of the second week; kDatebookNoDate leaves the series without an
  // end.
  repeats(secondTuesday, kMonthlyByDay, kDatebookNoDate, 1, 1 * 7 + 2);
  records.push_back(secondTuesday);

  records.push_back(
      event(2001, 2, 19, kUntimed, kUntimed, kUntimed, kUntimed, "Holiday"));

  DatebookRecord rent = event(2001, 3, 1, 8, 0, 8, 30, "Rent");
  // The end date is itself an occurrence: 1 March, 1 April and 1 May.
  repeats(rent, kMonthlyByDate, datebookDate(2001, 5, 1), 1);
  records.push_back(rent);

  DatebookRecord birthday =
      event(2001, 3, 15, kUntimed, kUntimed, kUntimed, kUntimed, "Birthday");
  repeats(birthday, kYearly, kDatebookNoDate, 1);
  alarm(birthday, 1, 2);
  records.push_back(birthday);

  DatebookRecord standup = event(2001, 2, 1, 9, 0, 9, 15, "Standup");
  // Every second day up to and including the end date: 1, 3, 5 and 7 February.
  repeats(standup, kDaily, datebookDate(2001, 2, 7), 2);
  records.push_back(standup);

  DatebookRecord dentist = event(2001, 2, 20, 14, 30, 15, 30, "Dentist");
  // Comma, semicolon, line feed and backslash are the characters that iCalendar texts must escape.
  dentist.withNote("Bring card, insurance; papers\nand \\ a smile");
  alarm(dentist, 15, 0);
  records.push_back(dentist);

  // The eight records get the unique ids 0x1000 to 0x1007, apart from the 0x2000 and 0x2001 used
  // below.
  for (size_t i = 0; i < records.size(); ++i) {
    db.addRecord(records[i].build(), 0, static_cast<uint32_t>(0x1000 + i));
  }
  db.addRecord(event(2001, 2, 21, 12, 0, 13, 0, "Secret lunch").build(),
               kSecret, 0x2000);
  // No such month: reported and left out.
  db.addRecord(event(2001, 13, 1, 12, 0, 13, 0, "Nowhere").build(), 0, 0x2001);
  return db;
}

TodoRecord task(uint16_t due, uint8_t priority, bool completed,
                const std::string& description, const std::string& note) {
  TodoRecord r;
  r.due = due;
  r.priority = priority;
  r.completed = completed;
  r.description = description;
  r.note = note;
  return r;
}

PdbFixture todo() {
  CategoryBlock categories;
  // Records refer to a category by its index in this list, so its order must match the attributes
  // passed to addRecord(). The other 13 names stay empty.
  categories.names = {"Unfiled", "Business", "Personal"};
  categories.ids = {0, 1, 2};
  categories.lastUniqueID = 2;
  PdbFixture db = todoDb(categories);
  db.createTime = palmTimeOf(2001, 1, 15, 8, 30, 0);
  db.modifyTime = palmTimeOf(2001, 2, 2, 18, 45, 0);
  db.addRecord(
      task(datebookDate(2001, 2, 28), 1, false, "Pay rent", "by cheque")
          .build(),
      1, 0x10);
  db.addRecord(task(kDatebookNoDate, 5, true, "Call mum", "").build(),
               2 | kSecret, 0x11);
  db.addRecord(
      task(datebookDate(2001, 3, 1), 3, false, "Tax, forms; receipts", "")
          .build(),
      0, 0x12);
  return db;
}

PdbFixture address() {
  AddressAppInfo info = namedAddressAppInfo();
  info.categories.names[1] = "Business";
  info.labels[14] = "Birthday";
  info.labels[15] = "Spouse";
  PdbFixture db = addressDb(info.build());
  db.createTime = palmTimeOf(2001, 1, 15, 8, 30, 0);
  db.modifyTime = palmTimeOf(2001, 2, 2, 18, 45, 0);

  AddressRecord anna;
  anna.field(0, "Smith").field(1, "Anna").field(2, "Acme, Inc.");
  anna.field(13, "Engineer").phones(0, 1, 4, 7, 2);
  anna.field(3, "+1 555 0100").field(4, "+1 555 0101");
  anna.field(5, "anna@example.org").field(6, "+1 555 0199");
  anna.field(7, "+1 555 0102");
  // 3u << 20 is 0x300000: it sets bits 20 and 21 on top of the packed kinds, so the kinds must be
  // chosen by phones() before this line.
  anna.phoneLabelKinds = anna.packedKinds() | (3u << 20);
  anna.field(8, "1 Main St").field(9, "Springfield").field(10, "IL");
  anna.field(11, "62701").field(12, "USA");
  anna.field(14, "May 1").field(15, "Bob");
  anna.field(18, "Met at the fair; likes tea");
  db.addRecord(anna.build(), 1, 0x30);

  AddressRecord firm;
  // This entry has neither first nor last name, only a company, so a client has to list it by
  // that.
  firm.field(2, "Widgets GmbH").phones(5, 6, 0, 0, 0);
  firm.field(3, "+49 30 1234").field(4, "+49 30 9999");
  // The literal is split because a hex escape takes every hex digit that follows: unsplit, the e
  // of the street name would become part of \xdf.
  firm.field(8,
             "Hauptstra\xdf"
             "e 5")
      .field(9, "Berlin");
  firm.field(11, "10115").field(12, "Germany");
  db.addRecord(firm.build(), 0, 0x31);
  return db;
}

// Appointments on the days of clock changes in Berlin, New York and on Lord
// Howe Island (half an hour), and three that share unique id 0.
PdbFixture clockChanges() {
  PdbFixture db = datebookDb();
  db.createTime = palmTimeOf(2021, 1, 1, 0, 0, 0);
  db.modifyTime = palmTimeOf(2021, 1, 2, 0, 0, 0);
  // Berlin skips 2:00 to 3:00 on 28 March and repeats that hour on 31 October; New York skips 2:00
  // to 3:00 on 14 March and repeats 1:00 to 2:00 on 7 November. Lord Howe skips only 2:00 to 2:30
  // on 3 October and repeats 1:30 to 2:00 on 4 April, so 2:15 and 1:45 fall inside its half hours.
  const DatebookRecord singles[] = {
      event(2021, 3, 28, 2, 30, 3, 0, "Berlin gap"),
      event(2021, 3, 28, 2, 0, 3, 0, "Berlin gap hour"),
      event(2021, 10, 31, 2, 30, 3, 30, "Berlin twice"),
      event(2021, 3, 14, 2, 30, 3, 0, "New York gap"),
      event(2021, 11, 7, 1, 30, 2, 0, "New York twice"),
      event(2021, 10, 3, 2, 15, 2, 30, "Lord Howe gap"),
      event(2021, 4, 4, 1, 45, 2, 0, "Lord Howe twice"),
  };
  // The seven singles take 0x100 to 0x106, the two daily series 0x107 and 0x108.
  uint32_t uid = 0x100;
  for (const DatebookRecord& r : singles) db.addRecord(r.build(), 0, uid++);
  // Of the three days, 28 to 30 March, only the first has no 2:30 in Berlin.
  DatebookRecord daily = event(2021, 3, 28, 2, 30, 3, 0, "Daily from the gap");
  db.addRecord(repeats(daily, kDaily, datebookDate(2021, 3, 30), 1).build(), 0,
               uid++);
  DatebookRecord twice = event(2021, 10, 31, 2, 30, 3, 30, "Daily from twice");
  db.addRecord(repeats(twice, kDaily, datebookDate(2021, 11, 1), 1).build(), 0,
               uid++);
  // The three also share their date and time, so only the description tells them apart.
  for (const char* name : {"Same id A", "Same id B", "Same id C"}) {
    db.addRecord(event(2021, 6, 1, 12, 0, 13, 0, name).build(), 0, 0);
  }
  return db;
}

// Palm OS 5 contacts: every kind of field, a birthday with its reminder,
// a photo of 42 bytes.
PdbFixture contacts() {
  ContactsAppInfo info = namedContactsAppInfo();
  info.categories.names[1] = "Business";
  info.labels[14] = "Spouse";
  PdbFixture db = contactsDb(info.build());
  db.createTime = palmTimeOf(2005, 1, 15, 8, 30, 0);

  ContactsRecord anna;
  anna.field(0, "Smith").field(1, "Anna").field(2, "Acme, Inc.");
  anna.field(3, "Engineer");
  // Entry i gives the kind of field 4 + i: entry 3 is kind 4 and belongs to the e-mail address in
  // field 7. Fields 9 and 10 have kinds but no text.
  anna.phoneKinds = {0, 1, 7, 4, 2, 5, 6};
  anna.displayedPhone = 2;
  anna.field(4, "+1 555 0100").field(5, "+1 555 0101");
  anna.field(6, "+1 555 0199").field(7, "anna@example.org");
  anna.field(8, "+1 555 0102");
  anna.messengerKinds = {1, 4};
  anna.field(11, "annasmith").field(12, "123456");
  anna.field(13, "https://example.org/anna");
  anna.field(14, "Bob");
  // Each address takes five fields, beginning at 23, 28 and 33, so the country is at 27, 32 and
  // 37. The second and third leave some of theirs unset.
  anna.addressKinds = {0, 1, 2};
  anna.field(23, "1 Main St").field(24, "Springfield").field(25, "IL");
  anna.field(26, "62701").field(27, "USA");
  anna.field(28, "7 Oak Lane").field(29, "Shelbyville");
  anna.field(33,
             "Hauptstra\xdf"
             "e 5")
      .field(34, "Berlin")
      .field(37, "Germany");
  anna.field(38, "Likes tea");
  // Years since 1904 from bit 9 up, the month from bit 5, the day below: 81 << 9 | 3 << 5 | 8 is
  // 0xA268, 8 March 1985.
  anna.birthday = static_cast<uint16_t>((1985 - 1904) << 9 | 3 << 5 | 8);
  anna.reminderDays = 7;
  anna.photo(tinyJpeg(34));
  db.addRecord(anna.build(), 1, 0x40);

  ContactsRecord bob;
  bob.field(0, "Jones").field(1, "Bob");
  bob.field(11, "bob_j");
  db.addRecord(bob.build(), 0, 0x41);
  return db;
}

bool save(const std::string& dir, const char* name, const PdbFixture& db) {
  return writeBytes(dir + "/" + name, db.build());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_calendar_fixtures DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  // The && chain stops at the first file that cannot be written; those before it stay in the
  // folder, and the message below names only the folder.
  const bool ok = save(dir, "datebook.pdb", datebook()) &&
                  save(dir, "todo.pdb", todo()) &&
                  save(dir, "address.pdb", address()) &&
                  save(dir, "contacts.pdb", contacts()) &&
                  save(dir, "clock-changes.pdb", clockChanges()) &&
                  save(dir, "calendar-os5.pdb", calendarEventsSample()) &&
                  save(dir, "tasks-os5.pdb", tasksSample());
  if (!ok)
    std::fprintf(stderr, "make_calendar_fixtures: cannot write %s\n", argv[1]);
  return ok ? 0 : 1;
}
