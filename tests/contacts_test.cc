// The Palm OS 5 Contacts database as vCards 3.0 and JSON, the Palm OS 5
// Memos database as the Memo writers make it, and the Expense database as
// JSON and CSV.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/calendar_export.h"
#include "tests/contacts_records.h"
#include "tests/json_facts.h"
#include "tests/memo_records.h"
#include "tests/run_binary.h"

namespace {

// The leaves at and below path, as "rest=value" separated by blanks
// ("=value" for the leaf at path itself).
std::string below(const JsonFacts& j, const std::string& path) {
  std::string out;
  for (const auto& [key, value] : j.values) {
    // The added dot keeps a path such as "records.1" from matching "records.10"; rfind with
    // position 0 tests for a prefix.
    if (key == path || key.rfind(path + ".", 0) == 0) {
      if (!out.empty()) out += ' ';
      // For a leaf below path the extra 1 skips the dot, so "records.0.birthday.date" under
      // "records.0.birthday" gives "date=...". Leaves appear in the order of j.values; the
      // expected strings list them alphabetically, such as name before number.
      out += key.substr(path.size() + (key == path ? 0 : 1)) + "=" + value;
    }
  }
  return out;
}

// Seven bits of years since 1904, four of month and five of day, so the year must lie in 1904 to
// 2031. 1985-03-08 gives 81 << 9 | 3 << 5 | 8 = 0xA268.
uint16_t packedDate(int year, int month, int day) {
  return static_cast<uint16_t>((year - 1904) << 9 | month << 5 | day);
}

// The lines between UID and END:VCARD of a one-entry database.
std::string cardLines(const ContactsRecord& record, uint8_t attr = 0,
                      PdbFixture db = contactsDb()) {
  // db is a copy, so the caller's fixture does not gain the record. The unique ID 0x123 comes back
  // as 000123 in the UID line of head.
  db.addRecord(record.build(), attr, 0x123);
  const CalendarExport e = exportCalendar(db);
  EXPECT_EQ(e.status, 0);
  EXPECT_EQ(e.err, "");
  const std::string head =
      "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:palm-PAdd-00000000-000123@quorvex\r\n";
  EXPECT_EQ(e.out.substr(0, head.size()), head);
  const size_t end = e.out.find("END:VCARD\r\n");
  // "END:VCARD\r\n" has 11 characters. The first one found must also end the output, which shows
  // that exactly one card was written and nothing follows it.
  EXPECT_EQ(end + 11, e.out.size());
  return e.out.substr(head.size(), end - head.size());
}

JsonFacts contactsJson(const ContactsRecord& record,
                       PdbFixture db = contactsDb()) {
  db.addRecord(record.build(), 0, 1);
  // Naming the charset keeps the exporter from working it out from the texts, as it does in
  // WholeDocument, so the Japanese readings are decoded as UTF-8 whatever else the record holds.
  const RunResult r = exportDb(db, {"-f", "json", "--charset", "UTF-8"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const JsonFacts facts = parseJson(r.out);
  EXPECT_TRUE(facts.parsed) << facts.error << "\n" << r.out;
  return facts;
}

// Field numbers run as follows: names 0 and 1, company 2, title 3, phones 4 to 10, messengers 11
// and 12, web site 13, custom fields 14 to 22, three addresses of five fields from 23, note 38.
// Several are left unset on purpose of the checks: a missing one is skipped in the vCard and null
// in JSON.
ContactsRecord fullContact() {
  ContactsRecord r;
  r.field(0, "Smith").field(1, "Anna").field(2, "Acme, Inc.");
  r.field(3, "Engineer");
  // Kind i belongs to field 4 + i, so "555-0199" in field 6 has kind 7 (mobile), field 7 has kind
  // 4 (e-mail) and field 10 has kind 6 (pager). Kinds of unset phones leave no trace in the vCard.
  r.phoneKinds = {0, 1, 7, 4, 2, 5, 6};
  // Counts from 0: phone 2 is field 6, which JSON calls phone3 and the vCard marks PREF.
  r.displayedPhone = 2;
  r.field(4, "555-0100").field(6, "555-0199").field(7, "anna@example.org");
  r.field(10, "555-0166");
  r.messengerKinds = {1, 3};
  r.field(11, "anna99").field(12, "anna smith");
  r.field(13, "http://example.org/anna");
  r.field(14, "chess").field(22, "blue");
  // Each kind covers five fields: work from 23, home from 28, other from 33. The last two
  // addresses are sparse, so the expected ADR lines show that empty parts keep their semicolons.
  r.addressKinds = {0, 1, 2};
  r.field(23, "1 Main St").field(24, "Springfield").field(25, "IL");
  r.field(26, "62701").field(27, "USA");
  r.field(29, "Shelbyville");
  r.field(33, "PO 5").field(37, "Canada");
  r.field(38, "met at; the fair");
  r.birthday = packedDate(1985, 3, 8);
  r.reminderDays = 7;
  r.photo(tinyJpeg(3));
  return r;
}

TEST(VcfContacts, EveryProperty) {
  // Attribute 3 | 0x10 means category 3, hence C3, and the secret bit, hence CLASS:PRIVATE. Text
  // values escape commas, semicolons and line breaks, while the IMPP address writes the blank as
  // %20 and X-YAHOO keeps it. A custom field appears twice, as its own property and as a line of
  // the note, labelled from the slot with its field number. The photo is the Base64 form of the 11
  // JPEG bytes, without the two zero bytes before them in the block.
  EXPECT_EQ(cardLines(fullContact(), 3 | 0x10),
            "N:Smith;Anna;;;\r\nFN:Anna Smith\r\nORG:Acme\\, Inc.\r\n"
            "TITLE:Engineer\r\n"
            "TEL;TYPE=WORK,VOICE:555-0100\r\n"
            "TEL;TYPE=CELL,VOICE,PREF:555-0199\r\n"
            "EMAIL;TYPE=INTERNET:anna@example.org\r\n"
            "TEL;TYPE=PAGER:555-0166\r\n"
            "IMPP:aim:anna99\r\nX-AIM:anna99\r\n"
            "IMPP:ymsgr:anna%20smith\r\nX-YAHOO:anna smith\r\n"
            "URL:http://example.org/anna\r\n"
            "ADR;TYPE=WORK:;;1 Main St;Springfield;IL;62701;USA\r\n"
            "ADR;TYPE=HOME:;;;Shelbyville;;;\r\n"
            "ADR;TYPE=OTHER:;;PO 5;;;;Canada\r\n"
            "BDAY:1985-03-08\r\nX-PALM-BDAY-REMINDER-DAYS:7\r\n"
            "X-PALM-CUSTOM1;X-LABEL=L14:chess\r\n"
            "X-PALM-CUSTOM9;X-LABEL=L22:blue\r\n"
            "NOTE:met at\\; the fair\\nL14: chess\\nL22: blue\r\n"
            "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAFeHh4/9k=\r\n"
            "CATEGORIES:C3\r\nCLASS:PRIVATE\r\n");
}

TEST(VcfContacts, KindsWithoutANameAndFallbacks) {
  struct Case {
    ContactsRecord record;
    std::string lines;
  };
  ContactsRecord unknownKinds;
  unknownKinds.field(1, "X").field(4, "1").field(11, "h").field(23, "s");
  // One value sets the first phone's kind and leaves the others 0. Kind 9 has no name, so the
  // expected TEL line has VOICE alone; likewise IMPP falls back to the "im" scheme and ADR drops
  // its TYPE.
  unknownKinds.phoneKinds = {9};
  // There is no phone 15, so no TEL line gets PREF.
  unknownKinds.displayedPhone = 15;
  unknownKinds.messengerKinds = {9};
  unknownKinds.addressKinds = {7};
  ContactsRecord plainMessenger;
  // With no first or last name, FN takes the company. The second messenger keeps kind 0, whose
  // scheme is "im", and the reserved characters are percent-encoded: "a:b/c" becomes a%3Ab%2Fc.
  plainMessenger.field(2, "Acme").field(12, "a:b/c");
  ContactsRecord nothing;
  // Neither name nor company is set, so FN becomes "Unnamed", which keeps the property from being
  // empty. The tab is dropped from the URL.
  nothing.field(13, "http://x\ty");
  const Case cases[] = {
      {unknownKinds,
       "N:;X;;;\r\nFN:X\r\nTEL;TYPE=VOICE:1\r\nIMPP:im:h\r\nADR:;;s;;;;\r\n"},
      {plainMessenger,
       "N:;;;;\r\nFN:Acme\r\nORG:Acme\r\nIMPP:im:a%3Ab%2Fc\r\n"},
      {nothing, "N:;;;;\r\nFN:Unnamed\r\nURL:http://xy\r\n"},
  };
  // These records lie in category 0, "Unfiled", and the expected cards have no CATEGORIES line for
  // it.
  for (const Case& c : cases) EXPECT_EQ(cardLines(c.record), c.lines);
}

TEST(VcfContacts, CustomLabelsFallBackWithoutABlock) {
  ContactsRecord r;
  r.field(0, "A").field(15, "v");
  PdbFixture db = contactsDb();
  // Without an AppInfo block there is no label table, so field 15, the second custom field, is
  // called "Custom 2" both in its own property and in the note.
  db.appInfo.reset();
  EXPECT_EQ(cardLines(r, 0, db),
            "N:A;;;;\r\nFN:A\r\nX-PALM-CUSTOM2;X-LABEL=Custom 2:v\r\n"
            "NOTE:Custom 2: v\r\n");
}

TEST(ContactsJson, EveryFieldNamed) {
  ContactsAppInfo app = namedContactsAppInfo();
  // Must precede app.build() below, which copies the labels into the block. Slot 14 names the
  // first custom field.
  app.labels[14] = "Hobby";  // a renamed custom field
  const JsonFacts j = contactsJson(fullContact(), contactsDb(app.build()));
  EXPECT_EQ(j["labels.fields.custom1"], quoted("Hobby"));
  // Slots 0 to 38 share their numbers with the fields and the birthday follows in slot 39. Since
  // slot k holds "Lk", an expected label tells which slot was read: fax uses slot 6, among the
  // phone fields, but mobile uses slot 40, and the messenger kinds run from slot 41 (im) to 45
  // (icq).
  EXPECT_EQ(j["labels.fields.birthday"], quoted("L39"));
  EXPECT_EQ(j["labels.phoneKinds.fax"], quoted("L6"));
  EXPECT_EQ(j["labels.phoneKinds.mobile"], quoted("L40"));
  EXPECT_EQ(j["labels.messengerKinds.im"], quoted("L41"));
  EXPECT_EQ(j["labels.messengerKinds.icq"], quoted("L45"));
  const std::string r = "records.0.";
  EXPECT_EQ(j[r + "fields.lastName"], quoted("Smith"));
  // An unset field is still a member, with the value null. Strings are compared through quoted(),
  // so null and numbers cannot be mistaken for texts.
  EXPECT_EQ(j[r + "fields.phone2"], "null");
  EXPECT_EQ(j[r + "fields.webSite"], quoted("http://example.org/anna"));
  EXPECT_EQ(j[r + "fields.city2"], quoted("Shelbyville"));
  EXPECT_EQ(j[r + "fields.note"], quoted("met at; the fair"));
  // The list keeps an entry for a phone without a value, so position 2 is phone3 although phone2
  // is unset.
  EXPECT_EQ(j[r + "phones.2.field"], quoted("phone3"));
  EXPECT_EQ(j[r + "phones.2.kind"], quoted("mobile"));
  EXPECT_EQ(j[r + "phones.2.value"], quoted("555-0199"));
  EXPECT_EQ(j[r + "phones.3.kind"], quoted("e-mail"));
  EXPECT_EQ(j[r + "displayedPhone"], quoted("phone3"));
  EXPECT_EQ(j[r + "messengers.1.kind"], quoted("yahoo"));
  EXPECT_EQ(j[r + "messengers.1.value"], quoted("anna smith"));
  EXPECT_EQ(j[r + "addresses.0.kind"], quoted("work"));
  EXPECT_EQ(j[r + "addresses.0.postalCode"], quoted("62701"));
  EXPECT_EQ(j[r + "addresses.2.kind"], quoted("other"));
  EXPECT_EQ(j[r + "addresses.2.street"], quoted("PO 5"));
  EXPECT_EQ(j[r + "addresses.2.city"], "null");
  EXPECT_EQ(j[r + "customFields.0.label"], quoted("Hobby"));
  EXPECT_EQ(j[r + "customFields.0.value"], quoted("chess"));
  // Position 8 is field 14 + 8 = 22, with the unset custom fields between keeping their places.
  EXPECT_EQ(j[r + "customFields.8.value"], quoted("blue"));
  EXPECT_EQ(j[r + "birthday.date"], quoted("1985-03-08"));
  EXPECT_EQ(j[r + "birthday.reminderDays"], "7");
  EXPECT_EQ(j[r + "photo.type"], quoted("image/jpeg"));
  // Counts the JPEG alone: 4 + 2 + 3 + 2 = 11. The two zero bytes that begin the block's data are
  // left out.
  EXPECT_EQ(j[r + "photo.size"], "11");
  EXPECT_EQ(j[r + "photo.data"], quoted("/9j/4AAFeHh4/9k="));
}

// 田中 0x01 たなか, 太郎 0x01 たろう and the city 東京 0x01 とうきょう: the
// names' readings as properties of their own, the city's in the note; in
// JSON each reading a member beside its name.
TEST(Contacts, JapaneseReadings) {
  ContactsRecord r;
  r.field(0, "\u7530\u4e2d\x01\u305f\u306a\u304b");
  r.field(1, "\u592a\u90ce\x01\u305f\u308d\u3046");
  r.field(24, "\u6771\u4eac\x01\u3068\u3046\u304d\u3087\u3046");
  // The first and last names have phonetic properties to carry their readings, but a city has
  // none, so its reading goes to the note under the label of field 24.
  EXPECT_EQ(cardLines(r),
            "N:\u7530\u4e2d;\u592a\u90ce;;;\r\n"
            "FN:\u7530\u4e2d \u592a\u90ce\r\n"
            "X-PHONETIC-LAST-NAME:\u305f\u306a\u304b\r\n"
            "X-PHONETIC-FIRST-NAME:\u305f\u308d\u3046\r\n"
            "ADR;TYPE=WORK:;;;\u6771\u4eac;;;\r\n"
            "NOTE:Reading of L24: \u3068\u3046\u304d\u3087\u3046\r\n");
  const JsonFacts j = contactsJson(r);
  EXPECT_EQ(j["records.0.fields.lastName"], quoted("\u7530\u4e2d"));
  EXPECT_EQ(j["records.0.fields.lastNameReading"],
            quoted("\u305f\u306a\u304b"));
  EXPECT_EQ(j["records.0.addresses.0.city"], quoted("\u6771\u4eac"));
  EXPECT_EQ(j["records.0.addresses.0.cityReading"],
            quoted("\u3068\u3046\u304d\u3087\u3046"));
}

// The whole document, byte for byte, of a database without an AppInfo
// block: no categories, no labels, every field named.
TEST(ContactsJson, WholeDocument) {
  ContactsRecord r;
  // Field 5 is phone2, so the second kind, 7 (mobile), and displayed phone 1 both refer to it. The
  // phones without a value are still listed, with kind 0, "work".
  r.field(0, "Doe").field(5, "555");
  r.phoneKinds = {0, 7};
  r.displayedPhone = 1;
  r.birthday = packedDate(1990, 12, 24);
  PdbFixture db = contactsDb();
  db.appInfo.reset();
  // 0x10 is the secret bit with category 0. Without an AppInfo block the category keeps its index
  // but its name is null.
  db.addRecord(r.build(), 0x10, 9);
  const RunResult out = exportDb(db, {"-f", "json"});
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.err, "");
  // No charset option is given here, so the header reports "palm-latin" and that it was chosen
  // from the texts. The birthday has no reminder, which shows as null inside the birthday object,
  // whereas the missing photo is null as a whole.
  EXPECT_EQ(out.out,
            "{\n"
            "\"header\":{\n"
            "\"name\":\"ContactsDB-PAdd\",\n"
            "\"attributes\":[],\n"
            "\"attributeBits\":0,\n"
            "\"version\":0,\n"
            "\"created\":{\"utc\":null,\"palm\":0},\n"
            "\"modified\":{\"utc\":null,\"palm\":0},\n"
            "\"backedUp\":{\"utc\":null,\"palm\":0},\n"
            "\"modificationNumber\":0,\n"
            "\"type\":\"DATA\",\n"
            "\"creator\":\"PAdd\",\n"
            "\"uniqueIdSeed\":0,\n"
            "\"appInfoSize\":null,\n"
            "\"records\":1,\n"
            "\"charset\":\"palm-latin\",\n"
            "\"charsetFrom\":\"texts\"\n"
            "},\n"
            "\"categories\":null,\n"
            "\"labels\":null,\n"
            "\"records\":[\n"
            "{\"index\":0,\"attributes\":{\"deleted\":false,\"dirty\":false,"
            "\"busy\":false,\"secret\":true},\"category\":{\"index\":0,"
            "\"name\":null},\"uniqueId\":9,\"fields\":{\"lastName\":\"Doe\","
            "\"firstName\":null,\"company\":null,\"title\":null,"
            "\"phone1\":null,\"phone2\":\"555\",\"phone3\":null,"
            "\"phone4\":null,\"phone5\":null,\"phone6\":null,\"phone7\":null,"
            "\"messenger1\":null,\"messenger2\":null,\"webSite\":null,"
            "\"custom1\":null,\"custom2\":null,\"custom3\":null,"
            "\"custom4\":null,\"custom5\":null,\"custom6\":null,"
            "\"custom7\":null,\"custom8\":null,\"custom9\":null,"
            "\"address1\":null,\"city1\":null,\"state1\":null,"
            "\"postalCode1\":null,\"country1\":null,\"address2\":null,"
            "\"city2\":null,\"state2\":null,\"postalCode2\":null,"
            "\"country2\":null,\"address3\":null,\"city3\":null,"
            "\"state3\":null,\"postalCode3\":null,\"country3\":null,"
            "\"note\":null},\"phones\":[{\"field\":\"phone1\","
            "\"kind\":\"work\",\"value\":null},{\"field\":\"phone2\","
            "\"kind\":\"mobile\",\"value\":\"555\"},{\"field\":\"phone3\","
            "\"kind\":\"work\",\"value\":null},{\"field\":\"phone4\","
            "\"kind\":\"work\",\"value\":null},{\"field\":\"phone5\","
            "\"kind\":\"work\",\"value\":null},{\"field\":\"phone6\","
            "\"kind\":\"work\",\"value\":null},{\"field\":\"phone7\","
            "\"kind\":\"work\",\"value\":null}],\"displayedPhone\":\"phone2\","
            "\"messengers\":[{\"field\":\"messenger1\",\"kind\":\"im\","
            "\"value\":null},{\"field\":\"messenger2\",\"kind\":\"im\","
            "\"value\":null}],\"addresses\":[{\"kind\":\"work\","
            "\"street\":null,\"city\":null,\"state\":null,\"postalCode\":null,"
            "\"country\":null},{\"kind\":\"work\",\"street\":null,"
            "\"city\":null,\"state\":null,\"postalCode\":null,"
            "\"country\":null},{\"kind\":\"work\",\"street\":null,"
            "\"city\":null,\"state\":null,\"postalCode\":null,"
            "\"country\":null}],\"customFields\":[{\"field\":\"custom1\","
            "\"label\":null,\"value\":null},{\"field\":\"custom2\","
            "\"label\":null,\"value\":null},{\"field\":\"custom3\","
            "\"label\":null,\"value\":null},{\"field\":\"custom4\","
            "\"label\":null,\"value\":null},{\"field\":\"custom5\","
            "\"label\":null,\"value\":null},{\"field\":\"custom6\","
            "\"label\":null,\"value\":null},{\"field\":\"custom7\","
            "\"label\":null,\"value\":null},{\"field\":\"custom8\","
            "\"label\":null,\"value\":null},{\"field\":\"custom9\","
            "\"label\":null,\"value\":null}],"
            "\"birthday\":{\"date\":\"1990-12-24\",\"reminderDays\":null},"
            "\"photo\":null}\n"
            "]\n"
            "}\n");
}

// What follows the texts, read from damaged records: the birthday or the
// reminder cut off, a block that runs past the record's end, a block of
// another tag before the photo.
TEST(ContactsJson, DamagedTails) {
  struct Case {
    const char* what;
    Bytes tail;
    uint32_t map2;
    const char* birthday;
    const char* photo;
  };
  Bytes photoBlock = bytesOf("Bd00");
  // The length 4 covers the two zero bytes and two image bytes, so the photo is FF D8: size 2,
  // "/9g=" in Base64.
  appendBE16(photoBlock, 4);
  photoBlock = photoBlock + Bytes{0, 0, 0xFF, 0xD8};
  Bytes longBlock = bytesOf("Bd00");
  // Claims 40 bytes where four follow. Such a block must give no photo instead of a shortened one.
  appendBE16(longBlock, 40);
  longBlock = longBlock + Bytes{0, 0, 0xFF, 0xD8};
  Bytes otherThenPhoto = bytesOf("Bd01");
  // The reader has to step over the one data byte by this length to find the photo block behind
  // it.
  appendBE16(otherThenPhoto, 1);
  otherThenPhoto = otherThenPhoto + Bytes{9} + photoBlock;
  // "birthday cut" sets bits 11 and 12 but supplies one byte, so the birthday is null. "reminder
  // cut" has the full date, 0x0A68 = 5 << 9 | 3 << 5 | 8 = 1909-03-08, and sets bit 13 with no
  // byte behind it, so the date survives and the reminder alone is null. "photo word only" has
  // length 2, which the two zero bytes use up, leaving no image.
  const Case cases[] = {
      {"birthday cut", {0x0A}, 0x1800, "=null", "=null"},
      {"reminder cut",
       {0x0A, 0x68, 0, 0},
       0x3800,
       "date=\"1909-03-08\" reminderDays=null",
       "=null"},
      {"block past the end", longBlock, 0, "=null", "=null"},
      {"other block first", otherThenPhoto, 0, "=null",
       "data=\"/9g=\" size=2 type=\"image/jpeg\""},
      {"photo word only", bytesOf("Bd00") + Bytes{0, 2, 0, 0}, 0, "=null",
       "=null"},
  };
  for (const Case& c : cases) {
    // Put together by hand because ContactsRecord::build() writes the birthday and reminder whole.
    // The order is the same: phone word, label word, both maps, the company offset byte, the
    // texts, the tail.
    Bytes record;
    appendBE32(record, 0);
    appendBE32(record, 0);
    appendBE32(record, 1);  // the last name
    appendBE32(record, c.map2);
    record = record + Bytes{0} + textz("N") + c.tail;
    PdbFixture db = contactsDb();
    db.addRecord(record);
    const RunResult r = exportDb(db, {"-f", "json"});
    // A damaged tail is not an error: the export succeeds and the part that cannot be read becomes
    // null.
    ASSERT_EQ(r.status, 0) << c.what << r.err;
    const JsonFacts j = parseJson(r.out);
    EXPECT_EQ(below(j, "records.0.birthday"), c.birthday) << c.what;
    EXPECT_EQ(below(j, "records.0.photo"), c.photo) << c.what;
  }
}

PdbFixture memosDb(const std::string& creator) {
  PdbFixture db = memoDb();
  CategoryBlock categories;
  categories.names[0] = "Unfiled";
  categories.names[2] = "Ideas";
  db.appInfo = categories.build();
  db.creator = creator;
  // The three records cover a category (2, "Ideas"), the deleted bit 0x80, and a text that ends
  // with the record and holds a byte above ASCII instead of closing with a NUL.
  db.addRecord(textz("First\nline"), 2, 5);
  db.addRecord(textz("gone"), 0x80, 6);
  db.addRecord(bytesOf("no NUL \x95"), 0, 7);
  return db;
}

// MemosDB-PMem holds MemoDB's records: every format writes them alike,
// the header's creator apart.
TEST(Memos, ExportAsMemoDB) {
  // The first element spells out its type because the nested brace lists give the compiler nothing
  // to deduce the list's element type from.
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{}, {"--deleted"}, {"-f", "json"}}) {
    const RunResult old = exportDb(memosDb("memo"), options);
    RunResult fresh = exportDb(memosDb("PMem"), options);
    ASSERT_EQ(fresh.status, 0);
    EXPECT_EQ(fresh.err, "");
    const std::string creator = "\"creator\":\"PMem\"";
    const size_t at = fresh.out.find(creator);
    // Output that does not mention the creator is compared as it stands; otherwise the creator is
    // rewritten first, so any other difference still fails the test.
    if (at != std::string::npos) {
      fresh.out.replace(at, creator.size(), "\"creator\":\"memo\"");
    }
    EXPECT_EQ(fresh.out, old.out);
  }
}

PdbFixture expenseSample() {
  ExpenseAppInfo app;
  app.categories.names[0] = "Unfiled";
  app.categories.names[1] = "Trip";
  app.sortOrder = 1;
  app.currencies[0] = {"Bitcoin", "BTC", "0.00002"};
  // Name, symbol and rate fill their slots of 16, 4 and 8 bytes exactly. No room is left for a
  // NUL, so the reader must stop at the slot's end and not run into the next one.
  app.currencies[3] = {"Sixteen chars ok", "ABCD", "12345678"};
  PdbFixture db = expenseDb(app.build());
  ExpenseRecord lunch;
  lunch.date = packedDate(2006, 5, 3);
  lunch.type = 15;
  lunch.payment = 1;
  lunch.currency = 23;
  lunch.texts = {"12.50", "Joe's, Diner", "Paris", "Ann \"A\"", "two\nlines"};
  db.addRecord(lunch.build(), 1, 10);
  ExpenseRecord odd;
  // Neither type 40 nor payment 9 has a name. The date keeps its default 0xFFFF, which is exported
  // as no date.
  odd.type = 40;
  odd.payment = 9;
  odd.texts = {"3", "", "", "", ""};
  db.addRecord(odd.build(), 0, 11);
  // Three bytes of the six-byte fixed part. The date and type that are there do not count: the
  // exports show no date, and the CSV row shows type 0 (Airfare) and payment 0 (AmEx).
  db.addRecord(Bytes{0x0A, 0x68, 3}, 0, 12);  // cut in its fixed part
  return db;
}

TEST(Expense, Csv) {
  const RunResult r = exportDb(expenseSample(), {"-f", "csv"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // Codes with a name are written by name, and others as numbers, hence Lunch but 40; the currency
  // stays a number. Category 0 gives an empty cell. Cells with a comma, a quote or a line break
  // are quoted and inner quotes doubled. Rows end in CRLF, while the line break inside the note
  // stays a bare LF.
  EXPECT_EQ(r.out,
            "date,category,type,payment,currency,amount,vendor,city,"
            "attendees,note\r\n"
            "2006-05-03,Trip,Lunch,Cash,23,12.50,\"Joe's, Diner\",Paris,"
            "\"Ann \"\"A\"\"\",\"two\nlines\"\r\n"
            ",,40,9,0,3,,,,\r\n"
            ",,Airfare,AmEx,0,,,,,\r\n");
}

TEST(Expense, Json) {
  // No format is named, so this also checks that an Expense database is exported as JSON by
  // default.
  const RunResult r = exportDb(expenseSample(), {});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const JsonFacts j = parseJson(r.out);
  ASSERT_TRUE(j.parsed) << j.error;
  // Sort order 1 is "type"; JsonAfterTheHeader covers 0, "date".
  EXPECT_EQ(j["sortOrder"], quoted("type"));
  EXPECT_EQ(below(j, "currencies.0"),
            "index=0 name=\"Bitcoin\" rate=\"0.00002\" symbol=\"BTC\"");
  EXPECT_EQ(below(j, "currencies.3"),
            "index=3 name=\"Sixteen chars ok\" rate=\"12345678\" "
            "symbol=\"ABCD\"");
  EXPECT_EQ(j["categories.1.name"], quoted("Trip"));
  const std::string lunch = "records.0.";
  EXPECT_EQ(j[lunch + "date"], quoted("2006-05-03"));
  EXPECT_EQ(below(j, lunch + "type"), "name=\"Lunch\" number=15");
  EXPECT_EQ(below(j, lunch + "payment"), "name=\"Cash\" number=1");
  EXPECT_EQ(j[lunch + "currency"], "23");
  EXPECT_EQ(j[lunch + "amount"], quoted("12.50"));
  EXPECT_EQ(j[lunch + "vendor"], quoted("Joe's, Diner"));
  EXPECT_EQ(j[lunch + "city"], quoted("Paris"));
  EXPECT_EQ(j[lunch + "attendees"], quoted("Ann \"A\""));
  EXPECT_EQ(j[lunch + "note"], quoted("two\nlines"));
  // Unlike the CSV cell, JSON keeps number and name apart, so a code without a name still shows
  // its number beside a null name.
  EXPECT_EQ(below(j, "records.1.type"), "name=null number=40");
  EXPECT_EQ(j["records.2.date"], "null");
}

// Everything after the header, byte for byte: categories, sort order,
// currencies and one expense.
TEST(Expense, JsonAfterTheHeader) {
  ExpenseAppInfo app;
  app.categories.names[0] = "Unfiled";
  // Slot 1 alone is filled. The output must list all four slots, the unused ones with empty
  // strings, so a currency's index always equals its slot. Categories differ: the 15 without a
  // name are left out.
  app.currencies[1] = {"Euro", "E", "1.1"};
  PdbFixture db = expenseDb(app.build());
  ExpenseRecord taxi;
  // A leap day, packed as 100 << 9 | 2 << 5 | 29.
  taxi.date = packedDate(2004, 2, 29);
  taxi.type = 23;
  taxi.payment = 6;
  taxi.currency = 1;
  taxi.texts = {"9.90", "Cab", "", "", ""};
  db.addRecord(taxi.build(), 0, 2);
  const RunResult r = exportDb(db, {});
  EXPECT_EQ(r.status, 0);
  const size_t at = r.out.find("\"categories\"");
  ASSERT_NE(at, std::string::npos) << r.out;
  // The comparison starts at the first "categories" member, which follows the header object, so
  // header details do not matter here.
  EXPECT_EQ(r.out.substr(at),
            "\"categories\":[\n"
            "{\"index\":0,\"name\":\"Unfiled\",\"id\":0,\"renamed\":false}\n"
            "],\n"
            "\"sortOrder\":\"date\",\n"
            "\"currencies\":[\n"
            "{\"index\":0,\"name\":\"\",\"symbol\":\"\",\"rate\":\"\"},\n"
            "{\"index\":1,\"name\":\"Euro\",\"symbol\":\"E\",\"rate\":\"1.1\"},"
            "\n"
            "{\"index\":2,\"name\":\"\",\"symbol\":\"\",\"rate\":\"\"},\n"
            "{\"index\":3,\"name\":\"\",\"symbol\":\"\",\"rate\":\"\"}\n"
            "],\n"
            "\"records\":[\n"
            "{\"index\":0,\"attributes\":{\"deleted\":false,\"dirty\":false,"
            "\"busy\":false,\"secret\":false},\"category\":{\"index\":0,"
            "\"name\":\"Unfiled\"},\"uniqueId\":2,\"date\":\"2004-02-29\","
            "\"type\":{\"number\":23,\"name\":\"Taxi\"},"
            "\"payment\":{\"number\":6,\"name\":\"VISA\"},\"currency\":1,"
            "\"amount\":\"9.90\",\"vendor\":\"Cab\",\"city\":\"\","
            "\"attendees\":\"\",\"note\":\"\"}\n"
            "]\n"
            "}\n");
}

// The ExpenseDB of a real handheld: no records, and an AppInfo block of
// 392 bytes with Portuguese category names and no custom currency.
TEST(Expense, RealDatabase) {
  const char* folder = std::getenv("QUORVEX_REAL_DATA");
  // The test needs a folder with ExpenseDB.pdb, named by the environment variable. Without it the
  // test is skipped, not failed, so the suite runs on machines that lack the data.
  if (folder == nullptr) GTEST_SKIP() << "QUORVEX_REAL_DATA is not set";
  Scratch dir;
  // The export works on a copy in the scratch directory, which leaves the original file alone.
  dir.write("db.pdb",
            bytesOf(readFile(std::string(folder) + "/ExpenseDB.pdb")));
  const RunResult r = runExport(dir, {"db.pdb"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const JsonFacts j = parseJson(r.out);
  ASSERT_TRUE(j.parsed) << j.error;
  // The same size that ExpenseAppInfo::build() produces, 278 + 2 + 4 * 28, which ties the built
  // blocks to a block from a real device.
  EXPECT_EQ(j["header.appInfoSize"], "392");
  EXPECT_EQ(j["categories.0.name"], quoted("N\u00e3o arquivado"));
  EXPECT_EQ(j["categories.1.name"], quoted("Nova York"));
  EXPECT_EQ(j["categories.2.name"], quoted("Paris"));
  EXPECT_EQ(j["sortOrder"], quoted("date"));
  EXPECT_EQ(below(j, "currencies.3"),
            "index=3 name=\"\" rate=\"\" symbol=\"\"");
  // An empty array has no members to list, so it shows up as a leaf with the value "[]".
  EXPECT_EQ(j["records"], "[]");
  const RunResult csv = runExport(dir, {"-f", "csv", "db.pdb"});
  // A database without records still gives the heading row, and nothing after it.
  EXPECT_EQ(csv.out,
            "date,category,type,payment,currency,amount,vendor,city,"
            "attendees,note\r\n");
}

}  // namespace
