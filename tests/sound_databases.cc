/*
 * Builds each database in memory and returns it as a fixture not yet turned into file bytes. A
 * helper for the kind sets the header fields, except for resources, which set their own. In
 * addRecord's second argument the low four bits are the category and 0x80 marks a deleted record.
 */
#include "tests/sound_databases.h"

#include <vector>

#include "tests/address_records.h"
#include "tests/datebook_records.h"
#include "tests/doc_records.h"
#include "tests/memo_records.h"
#include "tests/todo_records.h"

namespace {

Bytes docText() {
  return bytesOf("Call me Ishmael.\r\nSome years ago, never mind");
}

}  // namespace

PdbFixture soundMemo() {
  PdbFixture db = memoDb();
  CategoryBlock categories;
  categories.names[0] = "Unfiled";
  categories.names[1] = "Shopping";
  db.appInfo = categories.build() + Bytes(3, 0);  // all that is read
  db.addRecord(textz("Shopping\n- bread"), 0x01);
  db.addRecord(textz(""), 0x80);
  // Category 15 is the highest that four bits can hold, and this block gives it no name.
  db.addRecord(textz("Last one"), 0x0F);
  return db;
}

// Labels 0 to 7 hold the texts of phone kinds 0 to 4; kinds 5 to 7 name
// slots past this block's end.
PdbFixture soundAddress() {
  AddressAppInfo appInfo = namedAddressAppInfo();
  appInfo.labels.resize(8);
  PdbFixture db = addressDb(appInfo.build());
  db.addRecord(AddressRecord().field(0, "Doe").field(1, "Jane").build(), 0x01);
  // The literal is split after \x01 because a hex escape takes every hex digit that follows it.
  // The last phone has kind 7, past the eight labels; 0x82 is deleted, category 2.
  db.addRecord(AddressRecord()
                   .field(3,
                          "12\x01"
                          "34\n56")
                   .phones(0, 1, 2, 3, 7)
                   .build(),
               0x82);
  return db;
}

PdbFixture soundDatebook() {
  PdbFixture db = datebookDb();
  DatebookRecord every;
  every.alarm = true;
  every.repeat = true;
  every.exceptions = std::vector<uint16_t>{datebookDate(2001, 2, 8)};
  every.describe("Lunch").withNote("Bring\nbook");
  db.addRecord(DatebookRecord().describe("Dentist").build());
  db.addRecord(DatebookRecord().times(0xFF, 0, 0, 0).on(2001, 3, 4).build(),
               0x80);
  // Added last, so that a file cut inside its optional blocks still holds the two records before
  // it whole.
  db.addRecord(every.build());
  return db;
}

PdbFixture soundPlainDoc() {
  return docBook("Plain", docText(), kDocPlain, 24);
}

PdbFixture soundCompressedDoc() {
  return docBook("Packed", docText() + docText(), kDocCompressed, 40);
}

PdbFixture soundResources() {
  PdbFixture db;
  // The resource bit of the header: list entries are then 10 bytes long instead of 8.
  db.flags = 1;
  db.type = "appl";
  db.creator = "test";
  db.addResource("code", 0, Bytes(12, 0x4E));
  db.addResource("tAIN", 1000, textz("App"));
  return db;
}

PdbFixture soundTodo() {
  CategoryBlock categories;
  categories.names[0] = "Unfiled";
  categories.names[1] = "Home";
  PdbFixture db = todoDb(categories);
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
