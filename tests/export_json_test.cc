// quorvex-export's JSON, run on fixture databases of every kind and parsed
// by Python's json module: each value compared with what the fixture holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/address_records.h"
#include "tests/datebook_records.h"
#include "tests/doc_records.h"
#include "tests/json_facts.h"
#include "tests/memo_records.h"
#include "tests/run_binary.h"
#include "tests/sample_databases.h"
#include "tests/todo_records.h"

namespace {

// Puts -f json in front of the caller's options and demands status 0 and exactly err on the error
// stream, so a test whose texts hold unreadable characters must pass the expected notice. The
// checks are not fatal: when parsing fails, the facts are still returned and the caller's own
// comparisons run and fail too.
JsonFacts exportJson(const PdbFixture& db,
                     std::vector<std::string> options = {},
                     const std::string& err = "") {
  options.insert(options.begin(), {"-f", "json"});
  const RunResult r = exportDb(db, options);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, err);
  const JsonFacts facts = parseJson(r.out);
  EXPECT_TRUE(facts.parsed) << facts.error << "\n" << r.out;
  return facts;
}

// Three memos whose attribute bytes combine flags with a category in the low four bits: 0x41 is
// dirty (0x40) in category 1, 0x80 is deleted, and 0x15 is secret (0x10) in category 5. The tests
// below rely on the deleted one standing in the middle.
PdbFixture memoWithCategories() {
  PdbFixture db = memoDb();
  db.name = "Memo \xE9t\xE9";
  db.flags = 0x0008;
  db.version = 3;
  db.createTime = palmTimeOf(2001, 2, 10, 9, 15, 0);
  db.modifyTime = palmTimeOf(2001, 6, 30, 17, 40, 5);
  db.modificationNum = 42;
  CategoryBlock categories;
  // Only slots 0, 1 and 5 get a name, so the exported list has three entries and its last one, at
  // place 2, carries index 5.
  categories.names[0] = "Unfiled";
  categories.names[1] = "Shopping";
  categories.names[5] = "\x93\x92";
  categories.ids[1] = 17;
  // One bit per category marks it as renamed: 0x0002 is bit 1, the Shopping slot.
  categories.attr = 0x0002;
  db.appInfo = categories.build() + Bytes(3, 0);
  db.addRecord(textz("Shopping\n- bread"), 0x41, 0x000123);
  db.addRecord(textz("gone"), 0x80, 7);
  // The unreadable byte is 0x81, which becomes the single U+FFFD in the expected text and the 1 in
  // the notice on the error stream.
  db.addRecord(textz("\x18\x19\x8D\x8E\x8F\x90\x80\x81\xE9 \"q\" \\ \x01\t"),
               0x15, 0xABCDEF);
  return db;
}

// The one byte of memoWithCategories() that Palm Latin has no character for.
const char kOneUnreadLatin[] =
    "quorvex-export: db.pdb: 1 character of its texts could not be read as "
    "palm-latin and became U+FFFD; try -c shift-jis\n";

// In a key such as records.1.index, the 1 is the place in the JSON list, while the value is the
// record's number in the database. With record 1 deleted and left out, the entry at place 1 has
// index 2.
TEST(ExportJson, MemoHeaderCategoriesAndRecords) {
  const JsonFacts j = exportJson(memoWithCategories(), {}, kOneUnreadLatin);
  EXPECT_EQ(j["header.name"], quoted("Memo \u00e9t\u00e9"));
  EXPECT_EQ(j["header.attributes.0"], quoted("backup"));
  EXPECT_EQ(j["header.attributeBits"], "8");
  EXPECT_EQ(j["header.version"], "3");
  EXPECT_EQ(j["header.created.utc"], quoted("2001-02-10T09:15:00Z"));
  EXPECT_EQ(j["header.created.palm"],
            std::to_string(palmTimeOf(2001, 2, 10, 9, 15, 0)));
  EXPECT_EQ(j["header.modified.utc"], quoted("2001-06-30T17:40:05Z"));
  // A time of 0 means that no backup was made: the raw number is kept, but there is no date to
  // show for it.
  EXPECT_EQ(j["header.backedUp.utc"], "null");
  EXPECT_EQ(j["header.backedUp.palm"], "0");
  EXPECT_EQ(j["header.modificationNumber"], "42");
  EXPECT_EQ(j["header.type"], quoted("DATA"));
  EXPECT_EQ(j["header.creator"], quoted("memo"));
  // The header counts the records stored, the deleted one included, though the list below holds
  // only two.
  EXPECT_EQ(j["header.records"], "3");
  EXPECT_EQ(j["header.charset"], quoted("palm-latin"));
  // Without -c the character set is chosen from the texts themselves; with the option given, this
  // value is "option", as the Shift-JIS test checks.
  EXPECT_EQ(j["header.charsetFrom"], quoted("texts"));

  ASSERT_EQ(j.count("categories"), 3);
  EXPECT_EQ(j["categories.1.index"], "1");
  EXPECT_EQ(j["categories.1.name"], quoted("Shopping"));
  EXPECT_EQ(j["categories.1.id"], "17");
  EXPECT_EQ(j["categories.1.renamed"], "true");
  EXPECT_EQ(j["categories.2.index"], "5");
  EXPECT_EQ(j["categories.2.name"], quoted("\u201c\u2019"));

  // The deleted record is left out.
  ASSERT_EQ(j.count("records"), 2);
  EXPECT_EQ(j["records.0.index"], "0");
  EXPECT_EQ(j["records.0.text"], quoted("Shopping\n- bread"));
  EXPECT_EQ(j["records.0.uniqueId"], std::to_string(0x123));
  EXPECT_EQ(j["records.0.attributes.dirty"], "true");
  EXPECT_EQ(j["records.0.attributes.secret"], "false");
  EXPECT_EQ(j["records.0.category.index"], "1");
  EXPECT_EQ(j["records.0.category.name"], quoted("Shopping"));
  EXPECT_EQ(j["records.1.index"], "2");
  EXPECT_EQ(j["records.1.attributes.secret"], "true");
  EXPECT_EQ(j["records.1.category.index"], "5");
  // Palm's own code points, a byte without a character, quotes, a
  // backslash and control characters.
  EXPECT_EQ(j["records.1.text"],
            quoted("\u2026\u2007\u2662\u2663\u2661\u2660\u20ac\ufffd\u00e9 "
                   "\"q\" \\ \x01\t"));
}

// With --deleted the places in the list and the record numbers agree again, as nothing is skipped.
// The notice still counts one character, since the deleted memo is plain ASCII.
TEST(ExportJson, DeletedRecordsOnlyWhenAsked) {
  const JsonFacts j =
      exportJson(memoWithCategories(), {"--deleted"}, kOneUnreadLatin);
  ASSERT_EQ(j.count("records"), 3);
  EXPECT_EQ(j["records.1.index"], "1");
  EXPECT_EQ(j["records.1.attributes.deleted"], "true");
  EXPECT_EQ(j["records.1.text"], quoted("gone"));
  EXPECT_EQ(j["records.0.attributes.deleted"], "false");
}

// Builds the eight bytes of a repeat block, with the end date in big-endian order. What the on
// byte means depends on the type: for type 2 it is a set of weekday bits, for type 3 it is week *
// 7 + weekday.
Bytes repeatBlock(uint8_t type, uint16_t end, uint8_t frequency, uint8_t on,
                  uint8_t startOfWeek) {
  Bytes b{type, 0};
  appendBE16(b, end);
  return b + Bytes{frequency, on, startOfWeek, 0};
}

TEST(ExportJson, DatebookBlocks) {
  PdbFixture db = datebookDb();
  DatebookRecord weekly;
  weekly.times(9, 30, 10, 45).on(2001, 2, 5);
  weekly.alarm = true;
  // The first byte is the advance, the second its unit: 10 with unit 0 is ten minutes, and {2, 2}
  // further down is two days.
  weekly.alarmBytes = {10, 0};
  weekly.repeat = true;
  // Weekday bits count from Sunday at bit 0, so 0x22 is bit 1 (Monday) plus bit 5 (Friday). The
  // frequency of 2 makes it every second week.
  weekly.repeatBytes =
      repeatBlock(2, datebookDate(2001, 12, 31), 2, 0x22, 1);  // Mon, Fri
  weekly.exceptions = std::vector<uint16_t>{datebookDate(2001, 2, 12),
                                            datebookDate(2001, 3, 5)};
  weekly.describe("Team").withNote("Room 4\nbring notes");
  db.addRecord(weekly.build(), 0x00, 5);

  DatebookRecord lastFriday;
  // With 0xFF in all four time bytes the appointment has no time: untimed is true, and both start
  // and end are null.
  lastFriday.times(0xFF, 0xFF, 0xFF, 0xFF).on(2001, 3, 30);
  lastFriday.alarm = true;
  lastFriday.alarmBytes = {0xFF, 2};  // advance -1: no alarm
  lastFriday.repeat = true;
  // The on byte is 4 * 7 + 5 = 33: 33 / 7 gives week 4, the last of the month, and the remainder 5
  // is Friday. The end date is the marker for no end, exported as null.
  lastFriday.repeatBytes = repeatBlock(3, kDatebookNoDate, 1, 4 * 7 + 5, 0);
  lastFriday.describe("Report");
  db.addRecord(lastFriday.build());

  DatebookRecord daysAhead;
  daysAhead.alarm = true;
  daysAhead.alarmBytes = {2, 2};
  daysAhead.describe("Trip");
  db.addRecord(daysAhead.build());

  const JsonFacts j = exportJson(db);
  ASSERT_EQ(j.count("records"), 3);
  EXPECT_EQ(j["records.0.date"], quoted("2001-02-05"));
  EXPECT_EQ(j["records.0.untimed"], "false");
  EXPECT_EQ(j["records.0.start"], quoted("09:30"));
  EXPECT_EQ(j["records.0.end"], quoted("10:45"));
  EXPECT_EQ(j["records.0.alarm.advance"], "10");
  EXPECT_EQ(j["records.0.alarm.unit"], quoted("minutes"));
  EXPECT_EQ(j["records.0.repeat.type"], quoted("weekly"));
  EXPECT_EQ(j["records.0.repeat.frequency"], "2");
  EXPECT_EQ(j["records.0.repeat.end"], quoted("2001-12-31"));
  EXPECT_EQ(j["records.0.repeat.weekdays.0"], quoted("monday"));
  EXPECT_EQ(j["records.0.repeat.weekdays.1"], quoted("friday"));
  // The count shows that no weekday beyond the two bits set was added.
  EXPECT_EQ(j.count("records.0.repeat.weekdays"), 2);
  EXPECT_EQ(j["records.0.repeat.startOfWeek"], quoted("monday"));
  EXPECT_EQ(j["records.0.exceptions.0"], quoted("2001-02-12"));
  EXPECT_EQ(j["records.0.exceptions.1"], quoted("2001-03-05"));
  EXPECT_EQ(j["records.0.description"], quoted("Team"));
  EXPECT_EQ(j["records.0.note"], quoted("Room 4\nbring notes"));

  EXPECT_EQ(j["records.1.untimed"], "true");
  EXPECT_EQ(j["records.1.start"], "null");
  EXPECT_EQ(j["records.1.end"], "null");
  // The record does have an alarm block, but its advance of -1 switches the alarm off, so the JSON
  // must not show one.
  EXPECT_EQ(j["records.1.alarm"], "null");
  EXPECT_EQ(j["records.1.repeat.type"], quoted("monthly-by-day"));
  EXPECT_EQ(j["records.1.repeat.end"], "null");
  EXPECT_EQ(j["records.1.repeat.week"], quoted("last"));
  EXPECT_EQ(j["records.1.repeat.weekday"], quoted("friday"));
  EXPECT_EQ(j["records.1.repeat.startOfWeek"], quoted("sunday"));
  // Missing parts come out in two ways: exceptions as an empty list and a note as an empty string,
  // but an alarm or a repeat as null.
  EXPECT_EQ(j["records.1.exceptions"], "[]");
  EXPECT_EQ(j["records.1.note"], quoted(""));

  EXPECT_EQ(j["records.2.alarm.advance"], "2");
  EXPECT_EQ(j["records.2.alarm.unit"], quoted("days"));
  EXPECT_EQ(j["records.2.repeat"], "null");
}

TEST(ExportJson, AddressFieldsLabelsAndPhones) {
  PdbFixture db = addressDb();  // labels "L0" to "L21"
  AddressRecord entry;
  // The numbers are field slots: 0 to 2 are last name, first name and company, 3 to 7 the five
  // phones, 9 the city, 14 to 17 the custom fields and 18 the note. Slots not filled here, such as
  // phone3 and title, are exported as null.
  entry.field(0, "M\xFCller").field(1, "Jane").field(2, "Acme");
  entry.field(3, "555-0100").field(4, "555-0199").field(7, "jane@example.org");
  entry.field(9, "Springfield").field(14, "May 1").field(18, "Line 1\nLine 2");
  // The five kinds belong to phone1 to phone5 in this order, whether or not the field has a value.
  entry.phones(0, 1, 2, 4, 7);
  // The bits from 20 up hold the phone shown in the list, counted from 0: a 1 there selects
  // phone2. The kinds stay in the bits below, so both must be combined in one number.
  entry.phoneLabelKinds = entry.packedKinds() | (1u << 20);
  db.addRecord(entry.build(), 0x02, 9);
  const JsonFacts j = exportJson(db);
  ASSERT_EQ(j.count("records"), 1);
  EXPECT_EQ(j["records.0.category.name"], quoted("C2"));
  EXPECT_EQ(j["records.0.fields.lastName"], quoted("M\u00fcller"));
  EXPECT_EQ(j["records.0.fields.firstName"], quoted("Jane"));
  EXPECT_EQ(j["records.0.fields.company"], quoted("Acme"));
  EXPECT_EQ(j["records.0.fields.phone1"], quoted("555-0100"));
  EXPECT_EQ(j["records.0.fields.phone3"], "null");
  // This e-mail address sits in phone5, whose kind is 7, mobile, while the e-mail kind is on the
  // empty phone4. The kind must therefore come from the record's bits and not from the look of the
  // value.
  EXPECT_EQ(j["records.0.fields.phone5"], quoted("jane@example.org"));
  EXPECT_EQ(j["records.0.fields.city"], quoted("Springfield"));
  EXPECT_EQ(j["records.0.fields.custom1"], quoted("May 1"));
  EXPECT_EQ(j["records.0.fields.note"], quoted("Line 1\nLine 2"));
  EXPECT_EQ(j["records.0.fields.title"], "null");

  ASSERT_EQ(j.count("records.0.phones"), 5);
  EXPECT_EQ(j["records.0.phones.1.field"], quoted("phone2"));
  EXPECT_EQ(j["records.0.phones.1.kind"], quoted("home"));
  // A kind is not a label number. Kind 1 uses label 3 + 1 = 4, but the same sum would give 10 for
  // kind 7, whose label is the last one, 21.
  EXPECT_EQ(j["records.0.phones.1.label"], quoted("L4"));
  EXPECT_EQ(j["records.0.phones.1.value"], quoted("555-0199"));
  EXPECT_EQ(j["records.0.phones.3.kind"], quoted("e-mail"));
  EXPECT_EQ(j["records.0.phones.4.kind"], quoted("mobile"));
  EXPECT_EQ(j["records.0.phones.4.label"], quoted("L21"));
  EXPECT_EQ(j["records.0.displayedPhone"], quoted("phone2"));

  EXPECT_EQ(j["records.0.customFields.0.field"], quoted("custom1"));
  EXPECT_EQ(j["records.0.customFields.0.label"], quoted("L14"));
  EXPECT_EQ(j["records.0.customFields.0.value"], quoted("May 1"));
  // A custom field's label has the same number as its slot, 14 + 3 = 17 for the fourth, and an
  // empty custom field is still listed, with its label and a null value.
  EXPECT_EQ(j["records.0.customFields.3.label"], quoted("L17"));
  EXPECT_EQ(j["records.0.customFields.3.value"], "null");
}

TEST(ExportJson, AddressWithoutAppInfoHasNoNames) {
  PdbFixture db = addressDb(Bytes());
  // Removes the block altogether, which is not the same as a block of no bytes.
  db.appInfo.reset();
  db.addRecord(AddressRecord().field(0, "Doe").build(), 0x01);
  const JsonFacts j = exportJson(db);
  // Null says that this kind of database can have categories but stores no names for them. The
  // record's category number comes from its own attribute byte and so survives, here as 1 without
  // a name.
  EXPECT_EQ(j["categories"], "null");
  EXPECT_EQ(j["records.0.category.index"], "1");
  EXPECT_EQ(j["records.0.category.name"], "null");
  EXPECT_EQ(j["records.0.phones.0.label"], "null");
  EXPECT_EQ(j["records.0.fields.lastName"], quoted("Doe"));
}

// The sample's record 1 is deleted, so --deleted is needed to reach the item that has no due date
// and is completed.
TEST(ExportJson, TodoItems) {
  const JsonFacts j = exportJson(todoSample(), {"--deleted"});
  ASSERT_EQ(j.count("records"), 3);
  EXPECT_EQ(j["records.0.due"], quoted("2001-02-03"));
  EXPECT_EQ(j["records.0.priority"], "1");
  EXPECT_EQ(j["records.0.completed"], "false");
  EXPECT_EQ(j["records.0.description"], quoted("Task"));
  EXPECT_EQ(j["records.0.category.name"], quoted("Home"));
  EXPECT_EQ(j["records.1.due"], "null");
  EXPECT_EQ(j["records.1.priority"], "5");
  EXPECT_EQ(j["records.1.completed"], "true");
  EXPECT_EQ(j["records.1.attributes.deleted"], "true");
  EXPECT_EQ(j["records.2.note"], quoted("Call\nfirst"));
  EXPECT_EQ(j["records.2.category.name"], quoted("Unfiled"));
}

TEST(ExportJson, DocBookAsOneText) {
  // The length of 29 is given because the text holds a NUL, at which a plain C string would end: 7
  // + 2 + 8 + 1 + 11 bytes. The carriage return and the NUL must both be gone from the exported
  // text.
  const Bytes text =
      bytesOf(std::string("Call me\r\nIshmael.\0 Some years", 29)) +
      bytesOf(" ago \x93never\x94 mind");
  for (uint16_t compression : {kDocPlain, kDocCompressed}) {
    const JsonFacts j = exportJson(docBook("Moby", text, compression, 10));
    EXPECT_EQ(j["title"], quoted("Moby"));
    EXPECT_EQ(j["compression"],
              quoted(compression == kDocPlain ? "plain" : "palmdoc"));
    EXPECT_EQ(
        j["text"],
        quoted("Call me\nIshmael. Some years ago \u201cnever\u201d mind"));
    EXPECT_EQ(j["header.type"], quoted("TEXt"));
  }
}

TEST(ExportJson, ResourcesAndUnknownRecordsInBase64) {
  const JsonFacts resources = exportJson(resourceSample());
  EXPECT_EQ(resources["header.attributes.0"], quoted("resource"));
  EXPECT_EQ(resources["records.0.type"], quoted("code"));
  EXPECT_EQ(resources["records.0.id"], "0");
  EXPECT_EQ(resources["records.0.size"], "12");
  // Twelve bytes fill exactly 16 base64 characters, so there is no padding; the next resource's
  // data does end in padding.
  EXPECT_EQ(resources["records.0.data"], quoted("Tk5OTk5OTk5OTk5O"));
  EXPECT_EQ(resources["records.1.type"], quoted("tAIN"));
  EXPECT_EQ(resources["records.1.id"], "1000");
  EXPECT_EQ(resources["records.1.data"], quoted("QXBwAA=="));
  // A resource database has no categories key at all, unlike the address database without an
  // application block, where the key is present and null.
  EXPECT_EQ(resources["categories"], "<missing>");

  PdbFixture other;
  other.type = "DATA";
  other.creator = "zzzz";
  // In groups of six bits, FF 00 10 is 63, 48, 0 and 16, which gives /wAQ. The 63 shows that the
  // standard base64 alphabet with its slash is used.
  other.addRecord(Bytes{0xFF, 0x00, 0x10}, 0x10, 3);
  other.addRecord(Bytes(), 0x00, 4);
  const JsonFacts j = exportJson(other);
  EXPECT_EQ(j["records.0.data"], quoted("/wAQ"));
  EXPECT_EQ(j["records.0.attributes.secret"], "true");
  EXPECT_EQ(j["records.0.uniqueId"], "3");
  // A record without data is still listed, with size 0 and an empty string rather than null.
  EXPECT_EQ(j["records.1.size"], "0");
  EXPECT_EQ(j["records.1.data"], quoted(""));
}

TEST(ExportJson, ShiftJisAndOtherCharsets) {
  PdbFixture db = memoDb();
  // 田中 0x01 たなか, then a lone lead byte at the end.
  db.addRecord(textz("\x93\x63\x92\x86\x01\x82\xBD\x82\xC8\x82\xA9\x5C\x81"));
  // The 0x5C follows a complete two-byte character, so it stands for itself as a backslash. The
  // last 0x81 has no second byte before the text ends, and becomes the one U+FFFD that the notice
  // counts.
  const JsonFacts sjis = exportJson(
      db, {"--charset", "shift-jis"},
      "quorvex-export: db.pdb: 1 character of its texts could not be read as "
      "shift-jis and became U+FFFD; try -c palm-latin\n");
  EXPECT_EQ(sjis["records.0.text"],
            quoted("\u7530\u4e2d\x01\u305f\u306a\u304b\\\ufffd"));
  EXPECT_EQ(sjis["header.charset"], quoted("shift-jis"));
  EXPECT_EQ(sjis["header.charsetFrom"], quoted("option"));

  PdbFixture big5 = memoDb();
  big5.addRecord(textz("\xA4\xA4\xA4\xE5"));  // 中文
  // A name other than the built-in ones is accepted as well, and the header repeats it as the
  // option gave it.
  const JsonFacts b = exportJson(big5, {"-c", "BIG5"});
  EXPECT_EQ(b["records.0.text"], quoted("\u4e2d\u6587"));
  EXPECT_EQ(b["header.charset"], quoted("BIG5"));
}

// Two databases on one output form a single JSON array, so that the whole stays parseable; the
// leading 0 and 1 of the keys are the places of the databases in command-line order.
TEST(ExportJson, SeveralDatabasesOnStandardOutput) {
  Scratch dir;
  dir.write("a.pdb", todoSample());
  dir.write("b.pdb", memoWithCategories());
  const RunResult r = runExport(dir, {"-f", "json", "a.pdb", "b.pdb"});
  ASSERT_EQ(r.status, 0) << r.err;
  const JsonFacts j = parseJson(r.out);
  ASSERT_TRUE(j.parsed) << j.error;
  EXPECT_EQ(j["0.header.creator"], quoted("todo"));
  EXPECT_EQ(j["1.header.creator"], quoted("memo"));
}

}  // namespace

// Nothing the file stores is lost on the way into JSON: a kind without a
// writer of its own keeps its categories and its blocks, a type keeps its
// NUL bytes, a stored value with no name keeps its number, and a category
// name fills no more than its slot.
TEST(ExportJson, EveryStoredByteKept) {
  CategoryBlock categories;
  categories.names[0] = "Unfiled";
  categories.names[1] = "SixteenCharsLong";  // no room for its NUL
  categories.names[2] = "Next";
  PdbFixture other;
  // Four bytes that each need an escape in JSON: a NUL, a quote, a backslash and a control
  // character. The explicit length keeps the leading NUL from making the string empty.
  other.type = std::string("\0\x22\x5C\x01", 4);
  other.creator = "exps";
  other.appInfo = categories.build() + Bytes{0xDE, 0xAD};
  other.sortInfo = Bytes{1, 2, 3, 4};
  other.addRecord(Bytes{0x42}, 0x01, 9);
  const JsonFacts j = exportJson(other);
  EXPECT_EQ(j["header.type"], "\"\\u0000\\\"\\\\\\u0001\"");
  EXPECT_EQ(j["categories.1.name"], quoted("SixteenCharsLong"));
  EXPECT_EQ(j["categories.2.name"], quoted("Next"));
  // The 16 characters fill their slot completely, so a reader that looked only for a NUL would run
  // on into the next slot and return the name with "Next" attached.
  EXPECT_EQ(j["records.0.category.name"], quoted("SixteenCharsLong"));
  // The category part takes 275 bytes, and the two appended ones make 277: the size covers the
  // whole block, not only the part that was understood.
  EXPECT_EQ(j["appInfo.size"], "277");
  EXPECT_EQ(j["sortInfo.size"], "4");
  EXPECT_EQ(j["sortInfo.data"], quoted("AQIDBA=="));
  EXPECT_EQ(j["records.0.data"], quoted("Qg=="));

  // A block that is no category part names no categories.
  other.appInfo = Bytes(300, 0x07);
  other.sortInfo.reset();
  const JsonFacts noCategories = exportJson(other);
  // At 300 bytes the block is long enough for a category part, so it is the content that rules it
  // out. The records then lose their category key as well, while the size of the block is still
  // reported.
  EXPECT_EQ(noCategories["categories"], "<missing>");
  EXPECT_EQ(noCategories["records.0.category"], "<missing>");
  EXPECT_EQ(noCategories["appInfo.size"], "300");
  EXPECT_EQ(noCategories["sortInfo"], "null");

  // The same full slot, now in a kind that has a writer of its own, must give the same name.
  PdbFixture memo = memoDb();
  memo.appInfo = categories.build();
  memo.addRecord(textz("x"), 0x01);
  const JsonFacts m = exportJson(memo);
  EXPECT_EQ(m["categories.1.name"], quoted("SixteenCharsLong"));
  EXPECT_EQ(m["records.0.category.name"], quoted("SixteenCharsLong"));

  PdbFixture datebook = datebookDb();
  DatebookRecord odd;
  odd.times(9, 0, 10, 0).on(2001, 2, 5);
  odd.alarm = true;
  odd.alarmBytes = {5, 3};  // no such unit
  odd.repeat = true;
  // Three values without a name in one block: type 6, the on byte 0x81, kept whole as 129 because
  // its meaning hangs on the type, and a first weekday of 7, one past Saturday.
  odd.repeatBytes = repeatBlock(6, kDatebookNoDate, 1, 0x81, 7);
  datebook.addRecord(odd.build());
  DatebookRecord fifthWeek = odd;
  // 5 * 7 + 2 = 37 is week 5, one past the last week, 4, so the week stays a number. The weekday,
  // 2, is still valid and gets its name.
  fifthWeek.repeatBytes = repeatBlock(3, kDatebookNoDate, 1, 5 * 7 + 2, 0);
  datebook.addRecord(fifthWeek.build());
  const JsonFacts d = exportJson(datebook);
  EXPECT_EQ(d["records.0.alarm.unit"], "3");
  EXPECT_EQ(d["records.0.repeat.type"], "6");
  EXPECT_EQ(d["records.0.repeat.repeatOn"], "129");
  EXPECT_EQ(d["records.0.repeat.startOfWeek"], "7");
  EXPECT_EQ(d["records.1.repeat.week"], "5");

  // A start without an end is a timed appointment.
  PdbFixture startOnly = datebookDb();
  DatebookRecord ten;
  // Only the end is 0xFF, so just the end becomes null; an appointment counts as untimed here only
  // when the start is missing too.
  ten.times(10, 0, 0xFF, 0xFF).on(2001, 2, 5);
  startOnly.addRecord(ten.build());
  const JsonFacts s = exportJson(startOnly);
  EXPECT_EQ(s["records.0.untimed"], "false");
  EXPECT_EQ(s["records.0.start"], quoted("10:00"));
  EXPECT_EQ(s["records.0.end"], "null");
  EXPECT_EQ(d["records.1.repeat.weekday"], quoted("tuesday"));
}
