// Address databases as vCard 3.0: names, phones by their kind, the
// displayed phone, the address, custom fields with their names, readings
// of Japanese names.
#include <gtest/gtest.h>

#include <string>

#include "tests/address_records.h"
#include "tests/calendar_export.h"

namespace {

// The lines between UID and END:VCARD of a one-entry database.
std::string cardLines(const AddressRecord& record, uint8_t attr = 0) {
  PdbFixture db = addressDb();
  // The unique ID 0x123 reappears as 000123 in the UID; the zeros before it are the creation time,
  // which is not set here.
  db.addRecord(record.build(), attr, 0x123);
  const CalendarExport e = exportCalendar(db);
  EXPECT_EQ(e.status, 0);
  EXPECT_EQ(e.problems, "");
  const std::string head =
      "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:palm-addr-00000000-000123@quorvex\r\n";
  EXPECT_EQ(e.out.substr(0, head.size()), head);
  const size_t end = e.out.find("END:VCARD\r\n");
  // "END:VCARD" and its CR LF are 11 bytes, so this proves that nothing follows the first card.
  EXPECT_EQ(end + 11, e.out.size());
  return e.out.substr(head.size(), end - head.size());
}

TEST(VcfAddress, EveryProperty) {
  AddressRecord r;
  r.field(0, "Smith").field(1, "Anna").field(2, "Acme, Inc.");
  r.field(13, "Engineer");
  // One kind for each of the five phone fields, 3 to 7. Kind 4 is e-mail, so field 6 becomes EMAIL
  // and not TEL.
  r.phones(0, 1, 2, 4, 7);
  r.field(3, "555-0100").field(4, "555-0101").field(5, "555-0102");
  r.field(6, "anna@example.org").field(7, "555-0199");
  // Bits 20 to 23 hold the index of the phone shown in the list, counted from 0. Index 4 is the
  // fifth phone, field 7, and earns that line its PREF.
  r.phoneLabelKinds = r.packedKinds() | (4u << 20);  // the mobile is listed
  // Fields 8 to 12 fill the last five parts of ADR; the first two, post office box and extended
  // address, stay empty.
  r.field(8, "1 Main St").field(9, "Springfield").field(10, "IL");
  r.field(11, "62701").field(12, "USA");
  // The first and fourth custom fields. Each is expected twice, as an X-PALM-CUSTOM line with its
  // label and again at the end of the note; the empty fields 15 and 16 leave no trace.
  r.field(14, "May 1").field(17, "blue");
  r.field(18, "met at; the fair");
  // Category 3 together with 0x10, the private bit, which gives CLASS:PRIVATE.
  EXPECT_EQ(cardLines(r, 3 | 0x10),
            "N:Smith;Anna;;;\r\nFN:Anna Smith\r\nORG:Acme\\, Inc.\r\n"
            "TITLE:Engineer\r\n"
            "TEL;TYPE=WORK,VOICE:555-0100\r\nTEL;TYPE=HOME,VOICE:555-0101\r\n"
            "TEL;TYPE=FAX:555-0102\r\nEMAIL;TYPE=INTERNET:anna@example.org\r\n"
            "TEL;TYPE=CELL,VOICE,PREF:555-0199\r\n"
            "ADR:;;1 Main St;Springfield;IL;62701;USA\r\n"
            "X-PALM-CUSTOM1;X-LABEL=L14:May 1\r\n"
            "X-PALM-CUSTOM4;X-LABEL=L17:blue\r\n"
            "NOTE:met at\\; the fair\\nL14: May 1\\nL17: blue\r\n"
            "CATEGORIES:C3\r\nCLASS:PRIVATE\r\n");
}

TEST(VcfAddress, PhoneKinds) {
  // The position in this table is the phone kind.
  const char* const types[] = {"TEL;TYPE=WORK,VOICE", "TEL;TYPE=HOME,VOICE",
                               "TEL;TYPE=FAX",        "TEL;TYPE=VOICE",
                               "EMAIL;TYPE=INTERNET", "TEL;TYPE=MAIN,VOICE",
                               "TEL;TYPE=PAGER",      "TEL;TYPE=CELL,VOICE"};
  for (uint8_t kind = 0; kind < 8; ++kind) {
    AddressRecord r;
    // The kind under test goes to the second phone, field 4, the only one with a text. The other
    // four are empty and must give no line, although they have kinds too.
    r.field(1, "X").field(4, "1").phones(0, kind, 0, 0, 0);
    // Phone 1 is the listed one, but it is empty: no PREF at all.
    EXPECT_EQ(cardLines(r),
              "N:;X;;;\r\nFN:X\r\n" + std::string(types[kind]) + ":1\r\n");
  }
}

TEST(VcfAddress, FormattedNameFallsBack) {
  // FN is mandatory in vCard 3.0, so a card without a name takes the company.
  EXPECT_EQ(cardLines(AddressRecord().field(2, "Acme")),
            "N:;;;;\r\nFN:Acme\r\nORG:Acme\r\n");
  // With neither name nor company a fixed word stands in, and the note is not used for it.
  EXPECT_EQ(cardLines(AddressRecord().field(18, "n")),
            "N:;;;;\r\nFN:Unnamed\r\nNOTE:n\r\n");
  // A single name part must leave no stray space in FN.
  EXPECT_EQ(cardLines(AddressRecord().field(0, "Smith")),
            "N:Smith;;;;\r\nFN:Smith\r\n");
}

// In a field, the byte 0x01 parts the written form from its reading. N, FN and ADR must carry the
// written form alone, and the control byte must not reach the output. EveryProperty shows the
// other order of FN, given name first.
TEST(VcfAddress, JapaneseReadings) {
  // 田中 0x01 たなか, 太郎 0x01 たろう: the names and their readings; the
  // family name comes first.
  EXPECT_EQ(cardLines(AddressRecord()
                          .field(0,
                                 "\xe7\x94\xb0\xe4\xb8\xad\x01"
                                 "\xe3\x81\x9f\xe3\x81\xaa\xe3\x81\x8b")
                          .field(1,
                                 "\xe5\xa4\xaa\xe9\x83\x8e\x01"
                                 "\xe3\x81\x9f\xe3\x82\x8d\xe3\x81\x86")),
            "N:\xe7\x94\xb0\xe4\xb8\xad;\xe5\xa4\xaa\xe9\x83\x8e;;;\r\n"
            "FN:\xe7\x94\xb0\xe4\xb8\xad \xe5\xa4\xaa\xe9\x83\x8e\r\n"
            "X-PHONETIC-LAST-NAME:\xe3\x81\x9f\xe3\x81\xaa\xe3\x81\x8b\r\n"
            "X-PHONETIC-FIRST-NAME:\xe3\x81\x9f\xe3\x82\x8d\xe3\x81\x86\r\n");
  // 東京 0x01 とうきょう as the city: the reading has no property, and goes
  // into the note under the field's label.
  EXPECT_EQ(
      cardLines(AddressRecord().field(1, "X").field(
          9,
          "\xe6\x9d\xb1\xe4\xba\xac\x01"
          "\xe3\x81\xa8\xe3\x81\x86\xe3\x81\x8d\xe3\x82\x87\xe3\x81\x86")),
      "N:;X;;;\r\nFN:X\r\nADR:;;;\xe6\x9d\xb1\xe4\xba\xac;;;\r\n"
      "NOTE:Reading of L9: "
      "\xe3\x81\xa8\xe3\x81\x86\xe3\x81\x8d\xe3\x82\x87\xe3\x81\x86\r\n");
}

// The first card keeps the plain UID and later ones get -1, -2 in record order. Without the
// suffix, an importer that matches cards by UID could take the three for one.
TEST(VcfAddress, CardsSharingAUniqueIdGetUidsOfTheirOwn) {
  PdbFixture db = addressDb();
  for (const char* name : {"Ann", "Bob", "Cy"}) {
    AddressRecord r;
    r.field(0, name);
    // The last argument is the unique ID, 0 for all three.
    db.addRecord(r.build(), 0, 0);
  }
  const CalendarExport e = exportCalendar(db);
  std::string uids;
  // Searching on from at + 1 moves past the match just handled; the + 2 below keeps the CR LF in
  // the collected line.
  for (size_t at = e.out.find("UID:"); at != std::string::npos;
       at = e.out.find("UID:", at + 1)) {
    uids += e.out.substr(at, e.out.find("\r\n", at) + 2 - at);
  }
  EXPECT_EQ(uids,
            "UID:palm-addr-00000000-000000@quorvex\r\n"
            "UID:palm-addr-00000000-000000-1@quorvex\r\n"
            "UID:palm-addr-00000000-000000-2@quorvex\r\n");
  // A second export must give the same bytes, so that the suffixes stay the same from run to run.
  EXPECT_EQ(exportCalendar(db).out, e.out);
}

}  // namespace
