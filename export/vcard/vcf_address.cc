#include <memory>
#include <string>
#include <vector>

#include "export/app_info.h"
#include "export/content_line.h"
#include "export/palm_text.h"
#include "export/record_walk.h"
#include "export/vcard/card_files.h"
#include "export/vcard/custom_fields.h"
#include "export/vcard/formatted_name.h"
#include "export/vcard/vcard_kinds.h"
#include "records/address_record.h"

namespace {

// Japanese handhelds keep a name and its reading in one field, split by
// this byte.
constexpr uint8_t kReadingSeparator = 0x01;

// The start of a phone's line for each of the label kinds 0 to 7.
const char* const kPhoneStarts[kPhoneKindCount] = {
    "TEL;TYPE=WORK,VOICE", "TEL;TYPE=HOME,VOICE", "TEL;TYPE=FAX",
    "TEL;TYPE=VOICE",      "EMAIL;TYPE=INTERNET", "TEL;TYPE=MAIN,VOICE",
    "TEL;TYPE=PAGER",      "TEL;TYPE=CELL,VOICE"};

std::vector<std::string> customLabelsOf(const ExportJob& job,
                                        const AppInfoBlock& appInfo) {
  std::vector<std::string> labels;
  for (int i = 0; i < kCustomFieldCount; ++i) {
    labels.push_back(utf8Of(
        job, addressSlotLabel(appInfo.bytes, appInfo.size,
                              static_cast<uint32_t>(kFirstCustomField + i))));
  }
  return labels;
}

struct AddressPass {
  explicit AddressPass(const ExportJob& job)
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
};

// A field's text and, on Japanese handhelds, its reading.
struct NameText {
  RecordText text;
  RecordText reading;
};

NameText nameOf(const RecordText& field) {
  uint32_t cut = 0;
  while (cut < field.length && field.bytes[cut] != kReadingSeparator) ++cut;
  NameText name{RecordText{field.bytes, cut}, RecordText{field.bytes, 0}};
  if (cut < field.length) {
    name.reading = RecordText{field.bytes + cut + 1, field.length - cut - 1};
  }
  return name;
}

void writeNames(AddressPass& pass, const AddressEntry& entry) {
  RecordTexts& texts = pass.texts;
  const NameText last = nameOf(entry.field(AddressField::kLastName));
  const NameText first = nameOf(entry.field(AddressField::kFirstName));
  const NameText company = nameOf(entry.field(AddressField::kCompany));
  texts
      .append(texts.append(pass.line.start("N").colon(), last.text).raw(";"),
              first.text)
      .raw(";;;")
      .end();
  // Names with readings come from a Japanese handheld, where the family
  // name comes first.
  const bool familyFirst =
      !texts.empty(first.reading) || !texts.empty(last.reading);
  writeFormattedName(pass.line, texts, familyFirst ? last.text : first.text,
                     familyFirst ? first.text : last.text, company.text);
  texts.writeIfAny(pass.line, "X-PHONETIC-LAST-NAME", last.reading);
  texts.writeIfAny(pass.line, "X-PHONETIC-FIRST-NAME", first.reading);
  texts.writeIfAny(pass.line, "ORG", company.text);
  texts.writeIfAny(pass.line, "X-PHONETIC-ORG", company.reading);
  texts.writeIfAny(pass.line, "TITLE", entry.field(AddressField::kTitle));
}

void writePhones(AddressPass& pass, const AddressEntry& entry) {
  for (int i = 0; i < kPhoneCount; ++i) {
    const RecordText& number = entry.fields[kFirstPhoneField + i];
    if (pass.texts.empty(number)) continue;
    pass.line.start(kPhoneStarts[entry.phoneKind(i)]);
    if (entry.displayedPhone() == static_cast<uint32_t>(i)) {
      pass.line.raw(",PREF");
    }
    pass.texts.append(pass.line.colon(), number).end();
  }
}

void writeAddress(AddressPass& pass, const AddressEntry& entry) {
  static const AddressField kParts[] = {
      AddressField::kAddress, AddressField::kCity, AddressField::kState,
      AddressField::kPostalCode, AddressField::kCountry};
  bool any = false;
  for (const AddressField part : kParts) {
    any = any || !pass.texts.empty(entry.field(part));
  }
  if (!any) return;
  // Post office box and extended address, which the handheld has not,
  // come first.
  pass.line.start("ADR").colon().raw(";;");
  for (const AddressField part : kParts) {
    if (part != kParts[0]) pass.line.raw(";");
    pass.texts.append(pass.line, entry.field(part));
  }
  pass.line.end();
}

void writeCard(const ExportJob& job, AddressPass& pass,
               const ExportRecord& record) {
  if (!hasContent(job, record)) return;
  const AddressEntry entry = parseAddress(record.bytes, record.size);
  pass.line.fixedLine("BEGIN:VCARD");
  pass.line.fixedLine("VERSION:3.0");
  pass.uids.writeLine(record.entry.uid, record.index, pass.line);
  writeNames(pass, entry);
  writePhones(pass, entry);
  writeAddress(pass, entry);
  pass.customFields->write(pass.line, pass.texts,
                           &entry.fields[kFirstCustomField],
                           entry.field(AddressField::kNote));
  writeTextIfAny(pass.line, "CATEGORIES",
                 categoryOf(pass.categories, record.entry.attr));
  writeRecordMarks(record, pass.line);
  pass.line.fixedLine("END:VCARD");
}

}  // namespace

bool writeAddressVcf(const ExportJob& job, std::string* error) {
  AddressPass pass(job);
  return writeCards(
      job, pass.line,
      [&](const ExportRecord& record) { writeCard(job, pass, record); }, error);
}

bool writeAddressFiles(const ExportJob& job, const std::string& dir,
                       bool replace, std::string* error) {
  AddressPass pass(job);
  return writeCardFiles(
      job, pass.line, pass.uids,
      [&](const ExportRecord& record) { writeCard(job, pass, record); }, dir,
      replace, error);
}
