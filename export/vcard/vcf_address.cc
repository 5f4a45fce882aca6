/*
 * Turns address records into vCards, as one document or a file per card. Both entry points make
 * one AddressPass, which reads the category names and custom labels once, and hand writeCard to
 * the shared drivers. writeCard sends the parts of a card through the pass's line in a fixed
 * order. Readings that textOf splits off gather in pass.readings, which is emptied for each card
 * and goes out with the note, so the note must come after the other fields.
 */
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

// The start of a phone's line for each of the label kinds 0 to 7.
const char* const kPhoneStarts[kPhoneKindCount] = {
    "TEL;TYPE=WORK,VOICE", "TEL;TYPE=HOME,VOICE", "TEL;TYPE=FAX",
    "TEL;TYPE=VOICE",      "EMAIL;TYPE=INTERNET", "TEL;TYPE=MAIN,VOICE",
    "TEL;TYPE=PAGER",      "TEL;TYPE=CELL,VOICE"};

// The labels stand in field order: labels[k] belongs to field kFirstCustomField + k, the order in
// which writeNoteAndCustomFields fills its values.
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
    // The block has to be filled first: the category names and the custom labels are both taken
    // from it.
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
  // The card's readings that have no property of their own, as lines of
  // its note.
  std::string readings;
};

// The label of a field as the handheld names it.
std::string labelOf(const ExportJob& job, const AddressPass& pass, int field) {
  return utf8Of(job, addressSlotLabel(pass.appInfo->bytes, pass.appInfo->size,
                                      static_cast<uint32_t>(field)));
}

// A field's text without its reading; the reading goes into the note.
RecordText textOf(const ExportJob& job, AddressPass& pass,
                  const AddressEntry& entry, int field) {
  // Each call may add a line to the readings, so a field is to be read once per card; a second
  // call would repeat its reading in the note.
  const NameAndReading split = splitReading(entry.fields[field]);
  if (split.hasReading && !pass.texts.empty(split.reading)) {
    std::string label = labelOf(job, pass, field);
    // Numbers shown to the user count from 1: field 4 without a label is named "field 5".
    if (label.empty()) label = "field " + std::to_string(field + 1);
    if (!pass.readings.empty()) pass.readings.push_back('\n');
    pass.readings += "Reading of " + label + ": " + utf8Of(job, split.reading);
  }
  return split.name;
}

// Splits the names and the company itself rather than through textOf, because their readings have
// X-PHONETIC properties of their own and must not land in the note as well.
void writeNames(const ExportJob& job, AddressPass& pass,
                const AddressEntry& entry) {
  RecordTexts& texts = pass.texts;
  const NameAndReading last =
      splitReading(entry.field(AddressField::kLastName));
  const NameAndReading first =
      splitReading(entry.field(AddressField::kFirstName));
  const NameAndReading company =
      splitReading(entry.field(AddressField::kCompany));
  // The inner append writes the family name and the outer one the given name. The other three of
  // N's five parts stay empty, as in "Smith;John;;;".
  texts
      .append(texts.append(pass.line.start("N").colon(), last.name).raw(";"),
              first.name)
      .raw(";;;")
      .end();
  // Names with readings come from a Japanese handheld, where the family
  // name comes first.
  const bool familyFirst =
      !texts.empty(first.reading) || !texts.empty(last.reading);
  // Only FN changes its order for names with readings; N keeps the family name first in either
  // case.
  writeFormattedName(pass.line, texts, familyFirst ? last.name : first.name,
                     familyFirst ? first.name : last.name, company.name);
  texts.writeIfAny(pass.line, "X-PHONETIC-LAST-NAME", last.reading);
  texts.writeIfAny(pass.line, "X-PHONETIC-FIRST-NAME", first.reading);
  texts.writeIfAny(pass.line, "ORG", company.name);
  texts.writeIfAny(pass.line, "X-PHONETIC-ORG", company.reading);
  texts.writeIfAny(
      pass.line, "TITLE",
      textOf(job, pass, entry, static_cast<int>(AddressField::kTitle)));
}

void writePhones(const ExportJob& job, AddressPass& pass,
                 const AddressEntry& entry) {
  for (int i = 0; i < kPhoneCount; ++i) {
    // Read before the test for an empty number, so that a field with nothing but a reading still
    // gets its line in the note.
    const RecordText number = textOf(job, pass, entry, kFirstPhoneField + i);
    if (pass.texts.empty(number)) continue;
    pass.line.start(kPhoneStarts[entry.phoneKind(i)]);
    // PREF joins the TYPE list at the end of the line's start, so it must come before the colon:
    // "TEL;TYPE=HOME,VOICE,PREF:".
    if (entry.displayedPhone() == static_cast<uint32_t>(i)) {
      pass.line.raw(",PREF");
    }
    pass.texts.append(pass.line.colon(), number).end();
  }
}

void writeAddress(const ExportJob& job, AddressPass& pass,
                  const AddressEntry& entry) {
  // The order of the parts in an ADR value: street, city, region, postal code, country.
  static const AddressField kParts[] = {
      AddressField::kAddress, AddressField::kCity, AddressField::kState,
      AddressField::kPostalCode, AddressField::kCountry};
  RecordText parts[5];
  bool any = false;
  // All parts are read before the line is started, since an address without any text gets no ADR
  // line.
  for (int i = 0; i < 5; ++i) {
    parts[i] = textOf(job, pass, entry, static_cast<int>(kParts[i]));
    any = any || !pass.texts.empty(parts[i]);
  }
  if (!any) return;
  // Post office box and extended address, which the handheld has not,
  // come first.
  pass.line.start("ADR").colon().raw(";;");
  // Empty parts keep their semicolons, because a part is known by its place: a lone city "Boston"
  // gives ";;;Boston;;;".
  for (int i = 0; i < 5; ++i) {
    if (i > 0) pass.line.raw(";");
    pass.texts.append(pass.line, parts[i]);
  }
  pass.line.end();
}

void writeNoteAndCustomFields(const ExportJob& job, AddressPass& pass,
                              const AddressEntry& entry) {
  const RecordText note =
      textOf(job, pass, entry, static_cast<int>(AddressField::kNote));
  RecordText values[kCustomFieldCount];
  for (int i = 0; i < kCustomFieldCount; ++i) {
    values[i] = textOf(job, pass, entry, kFirstCustomField + i);
  }
  // The readings are complete only here, as the note and the custom fields read above may have
  // added to them.
  pass.customFields->write(pass.line, pass.texts, values, note, pass.readings);
}

void writeCard(const ExportJob& job, AddressPass& pass,
               const ExportRecord& record) {
  // Leaves before the first line is written, so a skipped record puts out no half card.
  if (!hasContent(job, record)) return;
  const AddressEntry entry = parseAddress(record.bytes, record.size);
  pass.line.fixedLine("BEGIN:VCARD");
  pass.line.fixedLine("VERSION:3.0");
  // Without this the readings of earlier cards would appear in this card's note.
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
  // The driver gets the very line and uids that writeCard uses: it reads the line's position to
  // see whether there is a card, and the last UID to name it.
  AddressPass pass(job);
  return writeCardFiles(
      job, pass.line, pass.uids,
      [&](const ExportRecord& record) { writeCard(job, pass, record); }, dir,
      replace, error);
}
