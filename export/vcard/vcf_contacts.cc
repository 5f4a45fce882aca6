/*
 * Turns contacts records into vCards, as one document or a file per card. Both entry points make
 * one ContactsPass, which holds the output line, the labels and the category names for the whole
 * walk, and writeCard puts out one record through it. Values go out either as record texts or, for
 * messengers and the web site, as URI text built here. Readings without a property of their own
 * gather in pass.readings during a card and leave with its note, so the fields that may add one
 * are read before the note is written.
 */
#include <memory>
#include <string>
#include <vector>

#include "export/app_info.h"
#include "export/base64.h"
#include "export/content_line.h"
#include "export/digits.h"
#include "export/palm_text.h"
#include "export/record_walk.h"
#include "export/vcard/card_files.h"
#include "export/vcard/custom_fields.h"
#include "export/vcard/formatted_name.h"
#include "export/vcard/vcard_kinds.h"
#include "records/contacts_record.h"
#include "records/packed_date.h"

namespace {

// The start of a phone's line for each of the label kinds 0 to 7, and for
// a kind the handheld does not have.
const char* const kPhoneStarts[kContactsPhoneKindCount + 1] = {
    "TEL;TYPE=WORK,VOICE", "TEL;TYPE=HOME,VOICE", "TEL;TYPE=FAX",
    "TEL;TYPE=VOICE",      "EMAIL;TYPE=INTERNET", "TEL;TYPE=MAIN,VOICE",
    "TEL;TYPE=PAGER",      "TEL;TYPE=CELL,VOICE", "TEL;TYPE=VOICE"};

// One messenger kind. Each handle gets an IMPP line with the scheme; where property is set, a
// second line repeats the handle as plain text.
struct Messenger {
  const char* scheme;    // of the IMPP URI (RFC 4770)
  const char* property;  // the property most address books read, or nullptr
};

// Messenger kinds 0 IM (no service named), AIM, MSN, Yahoo, ICQ.
const Messenger kMessengers[kContactsMessengerKindCount] = {
    {"im", nullptr},
    {"aim", "X-AIM"},
    {"msnim", "X-MSN"},
    {"ymsgr", "X-YAHOO"},
    {"icq", "X-ICQ"}};

// Indexed by the address kind; writeAddresses leaves TYPE out for a kind beyond the table.
const char* const kAddressTypes[kContactsAddressKindCount] = {"WORK", "HOME",
                                                              "OTHER"};

// labels[k] belongs to field kContactsFirstCustom + k, the same order as the values in
// writeNoteAndCustomFields.
std::vector<std::string> customLabelsOf(const ExportJob& job,
                                        const AppInfoBlock& appInfo) {
  std::vector<std::string> labels;
  for (int k = 0; k < kContactsCustomCount; ++k) {
    labels.push_back(utf8Of(
        job, contactsLabel(appInfo.bytes, appInfo.size,
                           static_cast<uint32_t>(kContactsFirstCustom + k))));
  }
  return labels;
}

struct ContactsPass {
  explicit ContactsPass(const ExportJob& job)
      : line(job.out), appInfo(new AppInfoBlock), uids(job), texts(job) {
    // Comes first because the category names and the custom labels are both taken from the filled
    // block.
    readAppInfoBlock(job.db, appInfo.get());
    categories = readCategoryNames(*appInfo, *job.decoder);
    customFields =
        std::make_unique<CustomFields>(customLabelsOf(job, *appInfo));
  }

  ContentLine line;
  // The block is large; it lives on the heap, not the stack.
  std::unique_ptr<AppInfoBlock> appInfo;
  CategoryNames categories;
  RecordUids uids;
  RecordTexts texts;
  std::unique_ptr<CustomFields> customFields;
  std::string scratch;  // its buffer kept from card to card
  // The card's readings that have no property of their own, as lines of
  // its note.
  std::string readings;
};

// A field's text without its reading, which goes into the note.
RecordText textOf(const ExportJob& job, ContactsPass& pass,
                  const ContactsEntry& e, int i) {
  // Each call may add a line to the readings, so a field is to be read once per card, or its
  // reading would appear twice.
  const NameAndReading split = splitReading(e.fields[i]);
  if (split.hasReading && split.reading.length > 0) {
    std::string label =
        utf8Of(job, contactsLabel(pass.appInfo->bytes, pass.appInfo->size,
                                  static_cast<uint32_t>(i)));
    // Counted from 1 for the reader: field 0 without a label would be "field 1".
    if (label.empty()) label = "field " + std::to_string(i + 1);
    // The line feed goes before each reading but the first, so the list neither starts nor ends
    // with an empty line.
    if (!pass.readings.empty()) pass.readings.push_back('\n');
    pass.readings += "Reading of " + label + ": " + utf8Of(job, split.reading);
  }
  return split.name;
}

// For values needed as UTF-8 strings, to be encoded or filtered first. It reads through textOf, so
// it too may add a reading to the note.
std::string fieldOf(const ExportJob& job, ContactsPass& pass,
                    const ContactsEntry& e, int i) {
  return utf8Of(job, textOf(job, pass, e, i));
}

// A URI value holds no control characters; a text that does loses them.
std::string uriText(const std::string& utf8) {
  std::string uri;
  for (const char c : utf8) {
    // The cast matters where char is signed: the bytes of a multi-byte character would be negative
    // there and be dropped as if they were control characters.
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) uri.push_back(c);
  }
  return uri;
}

// The part of an IMPP URI after its scheme: every byte but the letters,
// digits and "-._~@+" percent-encoded (RFC 3986).
std::string uriPart(const std::string& utf8) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string part;
  for (const char c : utf8) {
    const unsigned char u = static_cast<unsigned char>(c);
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') ||
        (u >= 'a' && u <= 'z') || u == '-' || u == '.' || u == '_' ||
        u == '~' || u == '@' || u == '+') {
      part.push_back(c);
    } else {
      // High half of the byte first, then the low one: a blank (0x20) gives "%20", and "é" (C3 A9
      // in UTF-8) gives "%C3%A9".
      part.push_back('%');
      part.push_back(kHex[u >> 4]);
      part.push_back(kHex[u & 0x0F]);
    }
  }
  return part;
}

void writeNames(const ExportJob& job, ContactsPass& pass,
                const ContactsEntry& e) {
  RecordTexts& texts = pass.texts;
  // Split here and not through textOf, since these three readings have X-PHONETIC properties; the
  // title's reading, which has none, goes into the note by way of textOf.
  const NameAndReading last = splitReading(e.fields[0]);
  const NameAndReading first = splitReading(e.fields[1]);
  const NameAndReading company = splitReading(e.fields[kContactsCompany]);
  // The inner append writes the family name, the outer one the given name; the last three of N's
  // five parts stay empty, as in "Smith;John;;;".
  texts
      .append(texts.append(pass.line.start("N").colon(), last.name).raw(";"),
              first.name)
      .raw(";;;")
      .end();
  // Names with readings come from a Japanese handheld, where the family
  // name comes first.
  const bool familyFirst =
      !texts.empty(last.reading) || !texts.empty(first.reading);
  // Either reading alone is enough to put the family name first in FN. N is not affected.
  writeFormattedName(pass.line, texts, familyFirst ? last.name : first.name,
                     familyFirst ? first.name : last.name, company.name);
  texts.writeIfAny(pass.line, "X-PHONETIC-LAST-NAME", last.reading);
  texts.writeIfAny(pass.line, "X-PHONETIC-FIRST-NAME", first.reading);
  texts.writeIfAny(pass.line, "ORG", company.name);
  texts.writeIfAny(pass.line, "X-PHONETIC-ORG", company.reading);
  texts.writeIfAny(pass.line, "TITLE", textOf(job, pass, e, kContactsTitle));
}

void writePhones(const ExportJob& job, ContactsPass& pass,
                 const ContactsEntry& e) {
  for (int i = 0; i < kContactsPhoneCount; ++i) {
    // Read before the empty test, so that a reading without a number still reaches the note.
    const RecordText number = textOf(job, pass, e, kContactsFirstPhone + i);
    if (pass.texts.empty(number)) continue;
    const uint32_t kind = e.phoneKind(i);
    // A kind beyond the known ones takes the table's extra last entry, a plain voice phone, so the
    // number is kept.
    pass.line.start(
        kPhoneStarts[kind < kContactsPhoneKindCount ? kind
                                                    : kContactsPhoneKindCount]);
    // Has to precede the colon, as it extends the TYPE list that ends the line's start:
    // "TEL;TYPE=CELL,VOICE,PREF:".
    if (e.displayedPhone() == static_cast<uint32_t>(i)) pass.line.raw(",PREF");
    pass.texts.append(pass.line.colon(), number).end();
  }
}

void writeMessengers(const ExportJob& job, ContactsPass& pass,
                     const ContactsEntry& e) {
  for (int i = 0; i < kContactsMessengerCount; ++i) {
    const std::string handle =
        fieldOf(job, pass, e, kContactsFirstMessenger + i);
    if (handle.empty()) continue;
    const uint32_t kind = e.messengerKind(i);
    // An unknown kind is treated as kind 0: scheme "im" and no second property.
    const Messenger& m =
        kMessengers[kind < kContactsMessengerKindCount ? kind : 0];
    // The handle "jo doe" of kind 1 gives "IMPP:aim:jo%20doe". The colon after the scheme is
    // written raw, since uriPart would encode it.
    pass.line.start("IMPP")
        .colon()
        .raw(m.scheme)
        .raw(":")
        .raw(uriPart(handle))
        .end();
    // This property is a text value, not a URI, so it gets the handle without percent-encoding.
    if (m.property != nullptr) pass.line.textLine(m.property, handle);
  }
  // The site goes out raw, so line feeds have to be taken out first; one inside the value would
  // break the line in two.
  const std::string site = uriText(fieldOf(job, pass, e, kContactsWebSite));
  if (!site.empty()) pass.line.start("URL").colon().raw(site).end();
}

void writeAddresses(const ExportJob& job, ContactsPass& pass,
                    const ContactsEntry& e) {
  for (int a = 0; a < kContactsAddressCount; ++a) {
    RecordText parts[kContactsAddressParts];
    bool any = false;
    for (int p = 0; p < kContactsAddressParts; ++p) {
      // The parts of an address are consecutive fields, and their order in the record is the order
      // in which ADR gets them.
      parts[p] = textOf(job, pass, e, contactsAddressField(a) + p);
      any = any || !pass.texts.empty(parts[p]);
    }
    // Goes on to the next address, as a later one may be filled when this one is empty.
    if (!any) continue;
    pass.line.start("ADR");
    const uint32_t kind = e.addressKind(a);
    if (kind < kContactsAddressKindCount) {
      pass.line.raw(";TYPE=").raw(kAddressTypes[kind]);
    }
    // Post office box and extended address, which the handheld has not,
    // come first.
    pass.line.colon().raw(";;");
    // Separators are written for empty parts too, because a part's place gives its meaning.
    for (int p = 0; p < kContactsAddressParts; ++p) {
      if (p > 0) pass.line.raw(";");
      pass.texts.append(pass.line, parts[p]);
    }
    pass.line.end();
  }
}

void writeBirthday(ContactsPass& pass, const ContactsEntry& e) {
  // Leaves for a missing date as well as a missing flag, so no reminder line is written without a
  // birthday.
  if (!e.hasBirthday || e.birthday == kNoDate) return;
  const CivilDay d = unpackDate(e.birthday);
  char date[kDateTextSize];
  putDashedDate(d.year, d.month, d.day, date);
  pass.line.rawLine("BDAY", date);
  if (e.hasReminder) {
    pass.line.rawLine("X-PALM-BDAY-REMINDER-DAYS",
                      std::to_string(e.reminderDays));
  }
}

void writeNoteAndCustomFields(const ExportJob& job, ContactsPass& pass,
                              const ContactsEntry& e) {
  const RecordText note = textOf(job, pass, e, kContactsNote);
  RecordText values[kContactsCustomCount];
  for (int k = 0; k < kContactsCustomCount; ++k) {
    values[k] = textOf(job, pass, e, kContactsFirstCustom + k);
  }
  // Has to follow the last textOf call of the card: the note and custom fields read above may
  // still add readings.
  pass.customFields->write(pass.line, pass.texts, values, note, pass.readings);
}

void writePhoto(ContactsPass& pass, const ContactsEntry& e) {
  if (e.photo.length == 0) return;
  // appendBase64 adds to the buffer, so without this an earlier card's photo would stand before
  // this one.
  pass.scratch.clear();
  appendBase64(e.photo.bytes, e.photo.length, &pass.scratch);
  // In vCard 3.0 "b" is the name for base64.
  pass.line.rawLine("PHOTO;ENCODING=b;TYPE=JPEG", pass.scratch);
}

void writeCard(const ExportJob& job, ContactsPass& pass,
               const ExportRecord& record) {
  // Tested before BEGIN:VCARD, so a record without content writes nothing and gets no file of its
  // own.
  if (!hasContent(job, record)) return;
  const ContactsEntry e = parseContacts(record.bytes, record.size);
  pass.line.fixedLine("BEGIN:VCARD");
  pass.line.fixedLine("VERSION:3.0");
  // The readings belong to one card; left in place, they would go into the note of the next.
  pass.readings.clear();
  // The UID given here is also the one writeCardFiles asks uids for when it names the card's file.
  pass.uids.writeLine(record.entry.uid, record.index, pass.line);
  writeNames(job, pass, e);
  writePhones(job, pass, e);
  writeMessengers(job, pass, e);
  writeAddresses(job, pass, e);
  writeBirthday(pass, e);
  writeNoteAndCustomFields(job, pass, e);
  writePhoto(pass, e);
  writeTextIfAny(pass.line, "CATEGORIES",
                 categoryOf(pass.categories, record.entry.attr));
  writeRecordMarks(record, pass.line);
  pass.line.fixedLine("END:VCARD");
}

}  // namespace

bool writeContactsVcf(const ExportJob& job, std::string* error) {
  ContactsPass pass(job);
  return writeCards(
      job, pass.line,
      [&](const ExportRecord& record) { writeCard(job, pass, record); }, error);
}

bool writeContactsFiles(const ExportJob& job, const std::string& dir,
                        bool replace, std::string* error) {
  // One pass serves all the files, so its line and uids must be the ones handed to the driver,
  // which reads the state writeCard leaves in them.
  ContactsPass pass(job);
  return writeCardFiles(
      job, pass.line, pass.uids,
      [&](const ExportRecord& record) { writeCard(job, pass, record); }, dir,
      replace, error);
}
