#include <memory>
#include <string>
#include <vector>

#include "export/app_info.h"
#include "export/base64.h"
#include "export/content_line.h"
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
};

std::string fieldOf(const ExportJob& job, const ContactsEntry& e, int i) {
  return utf8Of(job, e.fields[i]);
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

void writeNames(ContactsPass& pass, const ContactsEntry& e) {
  RecordTexts& texts = pass.texts;
  const RecordText& last = e.fields[0];
  const RecordText& first = e.fields[1];
  const RecordText& company = e.fields[kContactsCompany];
  texts.append(texts.append(pass.line.start("N").colon(), last).raw(";"), first)
      .raw(";;;")
      .end();
  writeFormattedName(pass.line, texts, first, last, company);
  texts.writeIfAny(pass.line, "ORG", company);
  texts.writeIfAny(pass.line, "TITLE", e.fields[kContactsTitle]);
}

void writePhones(ContactsPass& pass, const ContactsEntry& e) {
  for (int i = 0; i < kContactsPhoneCount; ++i) {
    const RecordText& number = e.fields[kContactsFirstPhone + i];
    if (pass.texts.empty(number)) continue;
    const uint32_t kind = e.phoneKind(i);
    pass.line.start(
        kPhoneStarts[kind < kContactsPhoneKindCount ? kind
                                                    : kContactsPhoneKindCount]);
    if (e.displayedPhone() == static_cast<uint32_t>(i)) pass.line.raw(",PREF");
    pass.texts.append(pass.line.colon(), number).end();
  }
}

void writeMessengers(const ExportJob& job, ContactsPass& pass,
                     const ContactsEntry& e) {
  for (int i = 0; i < kContactsMessengerCount; ++i) {
    const std::string handle = fieldOf(job, e, kContactsFirstMessenger + i);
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
  const std::string site = uriText(fieldOf(job, e, kContactsWebSite));
  if (!site.empty()) pass.line.start("URL").colon().raw(site).end();
}

void writeAddresses(ContactsPass& pass, const ContactsEntry& e) {
  for (int a = 0; a < kContactsAddressCount; ++a) {
    const RecordText* const parts = &e.fields[contactsAddressField(a)];
    bool any = false;
    for (int p = 0; p < kContactsAddressParts; ++p) {
      any = any || !pass.texts.empty(parts[p]);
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
      pass.texts.append(pass.line, parts[p]);
    }
    pass.line.end();
  }
}

// Writes n (0 to 99) as two digits at at; where they end.
char* putTwoDigits(int n, char* at) {
  at[0] = static_cast<char>('0' + n / 10);
  at[1] = static_cast<char>('0' + n % 10);
  return at + 2;
}

void writeBirthday(ContactsPass& pass, const ContactsEntry& e) {
  if (!e.hasBirthday || e.birthday == kNoDate) return;
  // A packed date's year (1904 to 2031), month and day (up to 15 and 31)
  // each fill their digits.
  const CivilDay d = unpackDate(e.birthday);
  char date[10];
  putTwoDigits(d.year % 100, putTwoDigits(d.year / 100, date));
  date[4] = '-';
  putTwoDigits(d.month, date + 5);
  date[7] = '-';
  putTwoDigits(d.day, date + 8);
  pass.line.rawLine("BDAY", date, sizeof date);
  if (e.hasReminder) {
    pass.line.rawLine("X-PALM-BDAY-REMINDER-DAYS",
                      std::to_string(e.reminderDays));
  }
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
  pass.uids.writeLine(record.entry.uid, record.index, pass.line);
  writeNames(pass, e);
  writePhones(pass, e);
  writeMessengers(job, pass, e);
  writeAddresses(pass, e);
  writeBirthday(pass, e);
  pass.customFields->write(pass.line, pass.texts,
                           &e.fields[kContactsFirstCustom],
                           e.fields[kContactsNote]);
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
