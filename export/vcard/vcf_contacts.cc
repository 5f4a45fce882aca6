#include <cstdio>
#include <memory>
#include <string>

#include "export/app_info.h"
#include "export/base64.h"
#include "export/content_line.h"
#include "export/digits.h"
#include "export/palm_text.h"
#include "export/record_walk.h"
#include "export/vcard/card_files.h"
#include "export/vcard/custom_fields.h"
#include "export/vcard/vcard_kinds.h"
#include "records/contacts_record.h"
#include "records/packed_date.h"

namespace {

// The vCard types of the phone label kinds 0 to 7, as for the Address book.
const char* const kPhoneTypes[kContactsPhoneKindCount] = {
    "WORK,VOICE", "HOME,VOICE", "FAX",   "VOICE",
    "INTERNET",   "MAIN,VOICE", "PAGER", "CELL,VOICE"};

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

const char* const kAddressTypes[kContactsAddressKindCount] = {"WORK", "HOME",
                                                              "OTHER"};

struct ContactsPass {
  explicit ContactsPass(const ExportJob& job)
      : line(job.out), appInfo(new AppInfoBlock), uids(job) {
    readAppInfoBlock(job.db, appInfo.get());
    categories = readCategoryNames(*appInfo, *job.decoder);
  }

  ContentLine line;
  // The block is large; it lives on the heap, not the stack.
  std::unique_ptr<AppInfoBlock> appInfo;
  CategoryNames categories;
  RecordUids uids;
  std::string scratch;
  // The card's readings that have no property of their own, as lines of
  // its note.
  std::string readings;
};

// A field's text without its reading, which goes into the note.
std::string fieldOf(const ExportJob& job, ContactsPass& pass,
                    const ContactsEntry& e, int i) {
  const NameAndReading split = splitReading(e.fields[i]);
  if (split.hasReading && split.reading.length > 0) {
    std::string label =
        utf8Of(job, contactsLabel(pass.appInfo->bytes, pass.appInfo->size,
                                  static_cast<uint32_t>(i)));
    if (label.empty()) label = "field " + std::to_string(i + 1);
    if (!pass.readings.empty()) pass.readings.push_back('\n');
    pass.readings += "Reading of " + label + ": " + utf8Of(job, split.reading);
  }
  return utf8Of(job, split.name);
}

// A name field's text; its reading into *reading.
std::string nameOf(const ExportJob& job, const ContactsEntry& e, int i,
                   std::string* reading) {
  const NameAndReading split = splitReading(e.fields[i]);
  if (split.hasReading) *reading = utf8Of(job, split.reading);
  return utf8Of(job, split.name);
}

// A URI value holds no control characters; a text that does loses them.
std::string uriText(const std::string& utf8) {
  std::string uri;
  for (const char c : utf8) {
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
      part.push_back('%');
      part.push_back(kHex[u >> 4]);
      part.push_back(kHex[u & 0x0F]);
    }
  }
  return part;
}

void writeNames(const ExportJob& job, ContactsPass& pass,
                const ContactsEntry& e) {
  std::string lastReading;
  std::string firstReading;
  std::string companyReading;
  const std::string last = nameOf(job, e, 0, &lastReading);
  const std::string first = nameOf(job, e, 1, &firstReading);
  const std::string company = nameOf(job, e, kContactsCompany, &companyReading);
  pass.line.start("N").colon().text(last).raw(";").text(first).raw(";;;").end();
  // Names with readings come from a Japanese handheld, where the family
  // name comes first.
  const bool familyFirst = !lastReading.empty() || !firstReading.empty();
  std::string name = familyFirst ? last : first;
  const std::string& back = familyFirst ? first : last;
  if (!name.empty() && !back.empty()) name.push_back(' ');
  name += back;
  if (name.empty()) name = company;
  // Every vCard needs a formatted name; the handheld lists such an entry
  // as unnamed.
  if (name.empty()) name = "Unnamed";
  pass.line.textLine("FN", name);
  writeTextIfAny(pass.line, "X-PHONETIC-LAST-NAME", lastReading);
  writeTextIfAny(pass.line, "X-PHONETIC-FIRST-NAME", firstReading);
  writeTextIfAny(pass.line, "ORG", company);
  writeTextIfAny(pass.line, "X-PHONETIC-ORG", companyReading);
  writeTextIfAny(pass.line, "TITLE", fieldOf(job, pass, e, kContactsTitle));
}

void writePhones(const ExportJob& job, ContactsPass& pass,
                 const ContactsEntry& e) {
  for (int i = 0; i < kContactsPhoneCount; ++i) {
    const std::string number = fieldOf(job, pass, e, kContactsFirstPhone + i);
    if (number.empty()) continue;
    const uint32_t kind = e.phoneKind(i);
    const bool known = kind < kContactsPhoneKindCount;
    pass.line.start(kind == kContactsEmailKind ? "EMAIL" : "TEL")
        .raw(";TYPE=")
        .raw(known ? kPhoneTypes[kind] : "VOICE");
    if (e.displayedPhone() == static_cast<uint32_t>(i)) pass.line.raw(",PREF");
    pass.line.colon().text(number).end();
  }
}

void writeMessengers(const ExportJob& job, ContactsPass& pass,
                     const ContactsEntry& e) {
  for (int i = 0; i < kContactsMessengerCount; ++i) {
    const std::string handle =
        fieldOf(job, pass, e, kContactsFirstMessenger + i);
    if (handle.empty()) continue;
    const uint32_t kind = e.messengerKind(i);
    const Messenger& m =
        kMessengers[kind < kContactsMessengerKindCount ? kind : 0];
    pass.line.start("IMPP")
        .colon()
        .raw(m.scheme)
        .raw(":")
        .raw(uriPart(handle))
        .end();
    if (m.property != nullptr) pass.line.textLine(m.property, handle);
  }
  const std::string site = uriText(fieldOf(job, pass, e, kContactsWebSite));
  if (!site.empty()) pass.line.start("URL").colon().raw(site).end();
}

void writeAddresses(const ExportJob& job, ContactsPass& pass,
                    const ContactsEntry& e) {
  for (int a = 0; a < kContactsAddressCount; ++a) {
    std::string parts[kContactsAddressParts];
    bool any = false;
    for (int p = 0; p < kContactsAddressParts; ++p) {
      parts[p] = fieldOf(job, pass, e, contactsAddressField(a) + p);
      any = any || !parts[p].empty();
    }
    if (!any) continue;
    pass.line.start("ADR");
    const uint32_t kind = e.addressKind(a);
    if (kind < kContactsAddressKindCount) {
      pass.line.raw(";TYPE=").raw(kAddressTypes[kind]);
    }
    // Post office box and extended address, which the handheld has not,
    // come first.
    pass.line.colon().raw(";;");
    for (int p = 0; p < kContactsAddressParts; ++p) {
      if (p > 0) pass.line.raw(";");
      pass.line.text(parts[p]);
    }
    pass.line.end();
  }
}

void writeBirthday(ContactsPass& pass, const ContactsEntry& e) {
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
  std::string note = fieldOf(job, pass, e, kContactsNote);
  for (int k = 0; k < kContactsCustomCount; ++k) {
    const int i = kContactsFirstCustom + k;
    const std::string value = fieldOf(job, pass, e, i);
    if (value.empty()) continue;
    writeCustomField(
        pass.line, k + 1,
        utf8Of(job, contactsLabel(pass.appInfo->bytes, pass.appInfo->size,
                                  static_cast<uint32_t>(i))),
        value, &note);
  }
  if (!pass.readings.empty()) {
    if (!note.empty()) note.push_back('\n');
    note += pass.readings;
  }
  writeTextIfAny(pass.line, "NOTE", note);
}

void writePhoto(ContactsPass& pass, const ContactsEntry& e) {
  if (e.photo.length == 0) return;
  pass.scratch.clear();
  appendBase64(e.photo.bytes, e.photo.length, &pass.scratch);
  pass.line.rawLine("PHOTO;ENCODING=b;TYPE=JPEG", pass.scratch);
}

void writeCard(const ExportJob& job, ContactsPass& pass,
               const ExportRecord& record) {
  if (!hasContent(job, record)) return;
  const ContactsEntry e = parseContacts(record.bytes, record.size);
  pass.line.fixedLine("BEGIN:VCARD");
  pass.line.fixedLine("VERSION:3.0");
  pass.readings.clear();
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
  ContactsPass pass(job);
  return writeCardFiles(
      job, pass.line, pass.uids,
      [&](const ExportRecord& record) { writeCard(job, pass, record); }, dir,
      replace, error);
}
