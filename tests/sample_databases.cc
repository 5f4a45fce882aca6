/*
 * Builds sample databases in memory and writes them out as files. Each sample function returns a
 * complete PdbFixture, put together with the record builders of its application; some resemble
 * ordinary use, others collect edge cases such as missing terminators, short label lists and
 * deleted records. The table near the end ties a file name to the function that makes it, and
 * writeSampleDatabases walks that table. The content is fixed in the code, dates and times
 * included, with no clock or random source read here.
 */
#include "tests/sample_databases.h"

#include <string>
#include <vector>

#include "tests/address_records.h"
#include "tests/contacts_records.h"
#include "tests/datebook_records.h"
#include "tests/doc_records.h"
#include "tests/memo_records.h"
#include "tests/palm_os5_calendar_samples.h"
#include "tests/todo_records.h"

namespace {

// A one-day appointment from start to end hour on the hour, or without a
// time of day when start is 0xFF.
DatebookRecord appointment(uint8_t start, uint8_t end, int year, int month,
                           int day, const char* description) {
  // A start of 0xFF sets all four time bytes and ignores end. Minutes are zero otherwise; a caller
  // that needs others calls times again on the result.
  DatebookRecord r;
  if (start == 0xFF) {
    r.times(0xFF, 0xFF, 0xFF, 0xFF);
  } else {
    r.times(start, 0, end, 0);
  }
  return r.on(year, month, day).describe(description);
}

// The labels a handheld keeps for the nineteen fields and the three extra
// phone kinds; slots 3 to 7 and 19 to 21 name the phone columns.
AddressAppInfo addressSampleAppInfo() {
  AddressAppInfo a;
  a.categories.names[0] = "Unfiled";
  a.categories.names[1] = "Business";
  a.categories.names[2] = "Personal";
  a.categories.names[3] = "QuickList";
  // ids run parallel to names, and lastUniqueID is the highest id handed out so far.
  a.categories.ids = {0, 1, 2, 3};
  a.categories.lastUniqueID = 3;
  a.labels = {"Last name", "First name", "Company",  "Work",    "Home",
              "Fax",       "Other",      "E-mail",   "Address", "City",
              "State",     "Zip Code",   "Country",  "Title",   "Custom 1",
              "Custom 2",  "Custom 3",   "Custom 4", "Note",    "Main",
              "Pager",     "Mobile"};
  return a;
}

// Has a "\r\n" inside and no line end after the last word. It is 44 bytes long, which the record
// sizes of the two samples that use it divide unevenly.
Bytes mobyDick() {
  return bytesOf("Call me Ishmael.\r\nSome years ago, never mind");
}

}  // namespace

PdbFixture memoSample() {
  PdbFixture db;
  db.name = "MemoDB";
  db.type = "DATA";
  db.creator = "memo";
  db.createTime = palmTimeOf(2001, 3, 1, 14, 5, 0);
  db.modifyTime = palmTimeOf(2001, 7, 4, 12, 0, 0);
  CategoryBlock categories;
  categories.names[0] = "Unfiled";
  categories.names[1] = "Business";
  categories.names[2] = "Personal";
  categories.ids = {0, 1, 2};
  categories.lastUniqueID = 2;
  db.appInfo = categories.build() + Bytes(3, 0);
  // The second argument is the attribute byte: the low four bits are the category, so 0x01 files
  // this under Business, and 0x80 marks a deleted record, as on the third memo.
  db.addRecord(textz("Shopping\n- bread\n- milk"), 0x01, 0x11);
  db.addRecord(textz("Call the garage about the brakes"), 0x00, 0x12);
  db.addRecord(textz("Old idea, thrown away"), 0x80, 0x13);
  return db;
}

PdbFixture datebookSample() {
  PdbFixture db = datebookDb();
  db.createTime = palmTimeOf(2001, 1, 15, 8, 30, 0);
  db.modifyTime = palmTimeOf(2001, 2, 2, 18, 45, 0);
  // The helper knows whole hours only, so the end at half past one is set by the second call to
  // times.
  db.addRecord(appointment(12, 13, 2001, 2, 1, "Lunch with Bob")
                   .times(12, 0, 13, 30)
                   .withNote("Bring\nbook")
                   .build(),
               0x00, 0x21);
  DatebookRecord weekly = appointment(9, 10, 2001, 1, 31, "Team meeting");
  weekly.times(9, 5, 10, 0);
  weekly.alarm = true;
  weekly.alarmBytes = {5, 0};  // five minutes ahead
  // The flag goes with the bytes below. In them 0x08 is bit 3, counted from Sunday as 0, which is
  // Wednesday; the first date, 31 January 2001, falls on one, so rule and start agree.
  weekly.repeat = true;
  // Weekly on Wednesdays, every week, without an end date.
  weekly.repeatBytes = {0x02, 0x00, 0xFF, 0xFF, 0x01, 0x08, 0x00, 0x00};
  // 14 February 2001 is a Wednesday too, two weeks after the start. An exception on another
  // weekday would take nothing out of the series.
  weekly.exceptions = std::vector<uint16_t>{datebookDate(2001, 2, 14)};
  db.addRecord(weekly.build(), 0x00, 0x22);
  db.addRecord(appointment(0xFF, 0xFF, 2001, 3, 4, "Anna's birthday").build(),
               0x00, 0x23);
  db.addRecord(appointment(15, 16, 2001, 2, 5, "Dentist, cancelled").build(),
               0x80, 0x24);
  return db;
}

PdbFixture addressSample() {
  PdbFixture db = addressDb(addressSampleAppInfo().build() + Bytes(2, 0));
  db.createTime = palmTimeOf(2001, 2, 10, 9, 15, 0);
  db.modifyTime = palmTimeOf(2001, 6, 30, 17, 40, 0);
  // The five phone kinds belong to fields 3 to 7 in order. Kinds 0 to 4 are the labels Work, Home,
  // Fax, Other and E-mail, so field 5 is a fax number and field 7 a mail address.
  db.addRecord(AddressRecord()
                   .phones(0, 1, 2, 3, 4)
                   .field(0, "Smith")
                   .field(1, "John")
                   .field(2, "Acme Ltd")
                   .field(3, "555-0100")
                   .field(5, "555-0101")
                   .field(7, "john@acme.example")
                   .field(8, "1 Main Street\nSuite 4")
                   .field(9, "Springfield")
                   .field(13, "Buyer")
                   .build(),
               0x01, 0x31);
  // Kind 7 in the first place is label 21, so field 3 is a Mobile number here although slot 3
  // itself is labelled Work. The note carries a line break and quotation marks.
  db.addRecord(AddressRecord()
                   .phones(7, 1, 2, 3, 4)
                   .field(0, "Doe")
                   .field(1, "Jane")
                   .field(3, "555-0199")
                   .field(18, "Met at the fair\nlikes \"jazz\"")
                   .build(),
               0x02, 0x32);
  db.addRecord(AddressRecord().field(0, "Old").field(1, "Contact").build(),
               0x80, 0x33);
  return db;
}

// A short book in PalmDoc compression, in records of 256 bytes of text.
PdbFixture docSample() {
  const std::string text =
      "The Lighthouse Keeper\n"
      "\n"
      "Every evening at six the keeper climbed the hundred and twelve steps "
      "of the tower, wound the clockwork of the great lamp and wrote the "
      "weather into his book: wind from the west, sea calm, two ships seen. "
      "Every morning at six he climbed them again, put out the lamp and "
      "wiped the salt from the glass.\n"
      "\n"
      "In the winter the supply boat came once a month. It brought oil for "
      "the lamp, flour, tea, letters from his sister, and once a crate of "
      "books that somebody on the mainland had thought he might like. He "
      "read them all, slowly, one page each evening, and when he had read "
      "the last page of the last book he began again with the first.\n"
      "\n"
      "The ships never knew his name. They saw the light, turned a little "
      "to the south, and went safely on their way.\n";
  // The text is longer than 256 bytes, so it spans several records, and a reader has to join them
  // in order.
  PdbFixture db = docBook("DocDB", bytesOf(text), kDocCompressed, 256);
  db.createTime = palmTimeOf(2002, 11, 5, 9, 30, 0);
  db.modifyTime = palmTimeOf(2002, 11, 5, 9, 30, 0);
  return db;
}

PdbFixture memoEdgesSample() {
  PdbFixture db = memoDb();
  CategoryBlock categories;
  categories.names[0] = "Unfiled";
  categories.names[1] = "Shopping";
  categories.names[2] = "0123456789abcdef";  // fills its slot, no NUL
  categories.ids = {0, 1, 2};
  categories.lastUniqueID = 2;
  db.appInfo = categories.build() + Bytes(3, 0);  // all that is read
  db.addRecord(textz("Shopping\n- bread\n- milk"), 0x01);
  // 0x82 is the deleted bit with category 2, the one whose name fills its slot. The text is
  // nothing but its terminator.
  db.addRecord(textz(""), 0x82);
  // bytesOf adds no NUL, where textz does. 0x0F is category 15, far past the three named above.
  db.addRecord(bytesOf("no NUL at the end"), 0x0F);
  return db;
}

// Labels 0 to 7 hold the texts of phone kinds 0 to 4; kinds 5 to 7 name
// slots past this block's end.
PdbFixture addressEdgesSample() {
  AddressAppInfo appInfo = namedAddressAppInfo();
  // Cuts the list after label 7, so the extra phone kinds find no label in this block.
  appInfo.labels.resize(8);
  PdbFixture db = addressDb(appInfo.build());
  AddressRecord full;
  for (int i = 0; i < kAddressFieldCount; ++i) {
    // Each field gets a text of its own, so a swapped column shows, plus a line break and a
    // control character: field 3 holds "f3", "\n" and the byte 1.
    full.field(i, "f" + std::to_string(i) + "\n\x01");
  }
  // Kinds 0 and 1 still have labels after the cut above; 5, 6 and 7 do not.
  db.addRecord(full.phones(0, 1, 5, 6, 7).build(), 0x03);
  db.addRecord(AddressRecord().field(0, "Doe").field(1, "Jane").build(), 0x82);
  // Eight raw bytes instead of a built record, filed under category 15.
  db.addRecord(Bytes{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, 0x0F);
  return db;
}

PdbFixture datebookEdgesSample() {
  PdbFixture db = datebookDb();
  DatebookRecord every;
  every.alarm = true;
  every.repeat = true;
  every.exceptions = std::vector<uint16_t>{datebookDate(2001, 2, 8)};
  every.describe("Lunch").withNote("Bring\nbook");
  db.addRecord(every.build());
  // Only the start hour is 0xFF here, with the other three time bytes zero; the last record of
  // this sample has all four at 0xFF.
  db.addRecord(DatebookRecord().times(0xFF, 0, 0, 0).on(2001, 3, 4).build(),
               0x80);
  // An appointment without a date, deleted and in category 1.
  DatebookRecord undated;
  undated.date = kDatebookNoDate;
  db.addRecord(undated.describe("someday").build(), 0x81);
  db.addRecord(DatebookRecord().times(0xFF, 0xFF, 0xFF, 0xFF).build());
  return db;
}

PdbFixture contactsEdgesSample() {
  ContactsAppInfo appInfo = namedContactsAppInfo();
  appInfo.labels.resize(16);
  PdbFixture db = contactsDb(appInfo.build());
  ContactsRecord full;
  for (int i = 0; i < kContactsFields; ++i) {
    full.field(i, "f" + std::to_string(i) + "\n\x01");
  }
  full.phoneKinds = {0, 1, 2, 3, 4, 5, 7};
  full.messengerKinds = {2, 4};
  full.addressKinds = {1, 0, 2};
  full.displayedPhone = 6;
  // Packed as years since 1904 from bit 9, the month from bit 5 and the day in the low five bits:
  // 66 << 9 | 2 << 5 | 29 = 33885. 1970 was no leap year, so the value fits its fields yet names a
  // day that does not exist.
  full.birthday = static_cast<uint16_t>((1970 - 1904) << 9 | 2 << 5 | 29);
  full.reminderDays = 3;
  db.addRecord(full.photo(tinyJpeg(5)).build(), 0x13);
  ContactsRecord cut;
  cut.field(0, "Cut").photo(tinyJpeg(2));
  // Set after photo(), so that 200 is the length that stays, whatever the size of the small
  // picture.
  cut.blocks[0].length = 200;
  db.addRecord(cut.build());
  db.addRecord(ContactsRecord().field(0, "Doe").field(1, "Jane").build(), 0x82);
  return db;
}

PdbFixture expenseEdgesSample() {
  ExpenseAppInfo appInfo;
  appInfo.categories.names[0] = "Unfiled";
  appInfo.categories.names[1] = "Trip";
  appInfo.currencies[0] = {"Crowns", "Kr", "0.1"};
  PdbFixture db = expenseDb(appInfo.build());
  ExpenseRecord taxi;
  // The same packing as a birthday: 101 << 9 | 11 << 5 | 30 = 52094, which is 30 November 2005.
  taxi.date = static_cast<uint16_t>((2005 - 1904) << 9 | 11 << 5 | 30);
  taxi.type = 23;
  taxi.payment = 6;
  // The comma, the quotation marks and the line break are the characters that a CSV field has to
  // be quoted for.
  taxi.texts = {"9.90", "Cab, Co", "Oslo", "\"Me\"", "late\nnight"};
  db.addRecord(taxi.build(), 0x01);
  ExpenseRecord odd;
  // Type and payment lie far above the 23 and 6 of the taxi record, and the record is deleted as
  // well.
  odd.type = 200;
  odd.payment = 100;
  db.addRecord(odd.build(), 0x80);
  db.addRecord(Bytes{0x0B, 0x7E, 1});
  return db;
}

PdbFixture plainDocSample() {
  // 24 bytes of text to a record splits the 44 bytes into 24 and 20.
  return docBook("Plain", mobyDick(), kDocPlain, 24);
}

PdbFixture packedDocSample() {
  // The text twice over is 88 bytes, which makes records of 40, 40 and 8, the last one short.
  return docBook("Packed", mobyDick() + mobyDick(), kDocCompressed, 40);
}

PdbFixture resourceSample() {
  PdbFixture db;
  // Bit 0 of the flags marks a resource database, whose list entries are 10 bytes instead of 8;
  // the entries are therefore added with addResource, by type and id.
  db.flags = 1;
  db.type = "appl";
  db.creator = "test";
  db.addResource("code", 0, Bytes(12, 0x4E));
  db.addResource("tAIN", 1000, textz("App"));
  return db;
}

PdbFixture longListSample() {
  PdbFixture db;
  // Two bytes of data each, with the index as the unique id, so the first id is 0. The record list
  // alone takes 1025 * 8 = 8200 bytes, far more than the 2050 bytes of data.
  for (int i = 0; i < 1025; ++i) db.addRecord(Bytes{'a', 0}, 0, i);
  return db;
}

PdbFixture todoSample() {
  CategoryBlock categories;
  categories.names[0] = "Unfiled";
  categories.names[1] = "Home";
  PdbFixture db = todoDb(categories);
  // Completed, without a due date and deleted; the records before and after it keep the builder's
  // defaults but for the category and the note.
  TodoRecord done;
  done.completed = true;
  done.priority = 5;
  done.due = kDatebookNoDate;
  db.addRecord(TodoRecord().build(), 0x01);
  db.addRecord(done.build(), 0x80);
  TodoRecord noted;
  noted.note = "Call\nfirst";
  db.addRecord(noted.build());
  return db;
}

namespace {

struct SampleDatabase {
  const char* file;
  // A function and not a finished fixture, so a sample is built only when it is about to be
  // written.
  PdbFixture (*make)();
  bool example;  // one of the samples of examples/
};

// The first four rows are the examples. A new sample needs a row here to be written at all, and a
// file name of its own, since all go into one directory.
const SampleDatabase kSampleDatabases[] = {
    {"MemoDB.pdb", memoSample, true},
    {"DatebookDB.pdb", datebookSample, true},
    {"AddressDB.pdb", addressSample, true},
    {"DocDB.pdb", docSample, true},
    {"MemoEdges.pdb", memoEdgesSample, false},
    {"AddressEdges.pdb", addressEdgesSample, false},
    {"DatebookEdges.pdb", datebookEdgesSample, false},
    {"PlainDoc.pdb", plainDocSample, false},
    {"PackedDoc.pdb", packedDocSample, false},
    {"Resources.prc", resourceSample, false},
    {"LongList.pdb", longListSample, false},
    {"ToDoDB.pdb", todoSample, false},
    {"CalendarDB-PDat.pdb", calendarEventsSample, false},
    {"TasksDB-PTod.pdb", tasksSample, false},
    {"ContactsDB-PAdd.pdb", contactsEdgesSample, false},
    {"ExpenseDB.pdb", expenseEdgesSample, false},
};

}  // namespace

bool writeSampleDatabases(const std::string& dir, bool examplesOnly) {
  bool ok = true;
  for (const SampleDatabase& s : kSampleDatabases) {
    if (examplesOnly && !s.example) continue;
    // The write stands before "&& ok" so that it still happens after an earlier failure. With the
    // operands swapped, the first failure would skip every later file.
    ok = writeBytes(dir + "/" + s.file, s.make().build()) && ok;
  }
  return ok;
}
