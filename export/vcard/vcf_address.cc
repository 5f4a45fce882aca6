#include <memory>

#include "export/app_info.h"
#include "export/content_line.h"
#include "export/palm_text.h"
#include "export/record_walk.h"
#include "export/vcard/card_files.h"
#include "export/vcard/custom_fields.h"
#include "export/vcard/vcard_kinds.h"
#include "records/address_record.h"

namespace {

// The vCard types of the phone label kinds 0 to 7.
const char* const kPhoneTypes[kPhoneKindCount] = {
    "WORK,VOICE", "HOME,VOICE", "FAX",   "VOICE",
    "INTERNET",   "MAIN,VOICE", "PAGER", "CELL,VOICE"};

struct AddressPass {
  explicit AddressPass(const ExportJob& job)
      : line(job.out), appInfo(new AppInfoBlock), uids(job) {
    readAppInfoBlock(job.db, appInfo.get());
    categories = readCategoryNames(*appInfo, *job.decoder);
  }

  ContentLine line;
  // The block is large; it lives on the heap, not the stack.
  std::unique_ptr<AppInfoBlock> appInfo;
  CategoryNames categories;
  RecordUids uids;
  // The card's readings that have no property of their own, as lines of
  // its note.
  std::string readings;
};

// A field's text and, on Japanese handhelds, its reading.
struct NameText {
  std::string text;
  std::string reading;
};

NameText nameOf(const ExportJob& job, const RecordText& field) {
  const NameAndReading split = splitReading(field);
  NameText name{utf8Of(job, split.name), std::string()};
  if (split.hasReading) name.reading = utf8Of(job, split.reading);
  return name;
}

// The label of a field as the handheld names it.
std::string labelOf(const ExportJob& job, const AddressPass& pass, int field) {
  return utf8Of(job, addressSlotLabel(pass.appInfo->bytes, pass.appInfo->size,
                                      static_cast<uint32_t>(field)));
}

// A field's text without its reading; the reading goes into the note.
std::string textOf(const ExportJob& job, AddressPass& pass,
                   const AddressEntry& entry, int field) {
  const NameText name = nameOf(job, entry.fields[field]);
  if (!name.reading.empty()) {
    std::string label = labelOf(job, pass, field);
    if (label.empty()) label = "field " + std::to_string(field + 1);
    if (!pass.readings.empty()) pass.readings.push_back('\n');
    pass.readings += "Reading of " + label + ": " + name.reading;
  }
  return name.text;
}

std::string formattedName(const NameText& first, const NameText& last,
                          const NameText& company) {
  // Names with readings come from a Japanese handheld, where the family
  // name comes first.
  const bool familyFirst = !first.reading.empty() || !last.reading.empty();
  const std::string& front = familyFirst ? last.text : first.text;
  const std::string& back = familyFirst ? first.text : last.text;
  std::string name = front;
  if (!name.empty() && !back.empty()) name.push_back(' ');
  name += back;
  if (name.empty()) name = company.text;
  // Every vCard needs a formatted name; the handheld lists such an entry
  // as unnamed.
  if (name.empty()) name = "Unnamed";
  return name;
}

void writeReading(ContentLine& line, const char* name, const NameText& text) {
  if (!text.reading.empty()) line.textLine(name, text.reading);
}

void writeNames(const ExportJob& job, AddressPass& pass,
                const AddressEntry& entry) {
  const NameText last = nameOf(job, entry.field(AddressField::kLastName));
  const NameText first = nameOf(job, entry.field(AddressField::kFirstName));
  const NameText company = nameOf(job, entry.field(AddressField::kCompany));
  pass.line.start("N")
      .colon()
      .text(last.text)
      .raw(";")
      .text(first.text)
      .raw(";;;")
      .end();
  pass.line.textLine("FN", formattedName(first, last, company));
  writeReading(pass.line, "X-PHONETIC-LAST-NAME", last);
  writeReading(pass.line, "X-PHONETIC-FIRST-NAME", first);
  if (!company.text.empty()) pass.line.textLine("ORG", company.text);
  writeReading(pass.line, "X-PHONETIC-ORG", company);
  const std::string title =
      textOf(job, pass, entry, static_cast<int>(AddressField::kTitle));
  if (!title.empty()) pass.line.textLine("TITLE", title);
}

void writePhones(const ExportJob& job, AddressPass& pass,
                 const AddressEntry& entry) {
  for (int i = 0; i < kPhoneCount; ++i) {
    const std::string number = textOf(job, pass, entry, kFirstPhoneField + i);
    if (number.empty()) continue;
    const uint32_t kind = entry.phoneKind(i);
    pass.line
        .start(kind == static_cast<uint32_t>(PhoneKind::kEmail) ? "EMAIL"
                                                                : "TEL")
        .raw(";TYPE=")
        .raw(kPhoneTypes[kind]);
    if (entry.displayedPhone() == static_cast<uint32_t>(i)) {
      pass.line.raw(",PREF");
    }
    pass.line.colon().text(number).end();
  }
}

void writeAddress(const ExportJob& job, AddressPass& pass,
                  const AddressEntry& entry) {
  static const AddressField kParts[] = {
      AddressField::kAddress, AddressField::kCity, AddressField::kState,
      AddressField::kPostalCode, AddressField::kCountry};
  std::string parts[5];
  bool any = false;
  for (int i = 0; i < 5; ++i) {
    parts[i] = textOf(job, pass, entry, static_cast<int>(kParts[i]));
    any = any || !parts[i].empty();
  }
  if (!any) return;
  // Post office box and extended address, which the handheld has not,
  // come first.
  pass.line.start("ADR").colon().raw(";;");
  for (int i = 0; i < 5; ++i) {
    if (i > 0) pass.line.raw(";");
    pass.line.text(parts[i]);
  }
  pass.line.end();
}

void writeNoteAndCustomFields(const ExportJob& job, AddressPass& pass,
                              const AddressEntry& entry) {
  std::string note =
      textOf(job, pass, entry, static_cast<int>(AddressField::kNote));
  for (int i = 0; i < kCustomFieldCount; ++i) {
    const std::string value = textOf(job, pass, entry, kFirstCustomField + i);
    if (value.empty()) continue;
    writeCustomField(pass.line, i + 1,
                     labelOf(job, pass, kFirstCustomField + i), value, &note);
  }
  if (!pass.readings.empty()) {
    if (!note.empty()) note.push_back('\n');
    note += pass.readings;
  }
  if (!note.empty()) pass.line.textLine("NOTE", note);
}

void writeCard(const ExportJob& job, AddressPass& pass,
               const ExportRecord& record) {
  if (!hasContent(job, record)) return;
  const AddressEntry entry = parseAddress(record.bytes, record.size);
  pass.line.fixedLine("BEGIN:VCARD");
  pass.line.fixedLine("VERSION:3.0");
  pass.readings.clear();
  pass.uids.writeLine(record.entry.uid, record.index, pass.line);
  writeNames(job, pass, entry);
  writePhones(job, pass, entry);
  writeAddress(job, pass, entry);
  writeNoteAndCustomFields(job, pass, entry);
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
