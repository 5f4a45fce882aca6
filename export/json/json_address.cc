/*
 * Writes an address database as JSON through writeJsonDatabase, which calls prepareFieldMembers
 * once before the records and addressFields for each of them. The prepare step encodes the
 * constant members in front of every phone and custom value into appInfoTexts, and addressFields
 * looks them up by position. The order of the pushes and the index arithmetic in phoneMembers and
 * customMembers therefore have to change together. Phone and custom values appear twice in a
 * record: under their field name in "fields", and in "phones" or "customFields" beside their
 * label.
 */
#include <string>
#include <vector>

#include "export/json/json_database.h"
#include "export/json/json_kinds.h"
#include "records/address_record.h"

namespace {

// Indexed by field number, in the order of AddressEntry::fields; kFirstPhoneField + p and
// kFirstCustomField + k pick names from it too.
const JsonName kFieldNames[kAddressFieldCount] = {
    "lastName", "firstName",  "company", "phone1",  "phone2",
    "phone3",   "phone4",     "phone5",  "address", "city",
    "state",    "postalCode", "country", "title",   "custom1",
    "custom2",  "custom3",    "custom4", "note"};
// Indexed by the number phoneKind returns: kind 4, for example, is "e-mail".
const JsonName kPhoneKinds[kPhoneKindCount] = {
    "work", "home", "fax", "other", "e-mail", "main", "pager", "mobile"};

constexpr uint32_t kLabelSlots = 22;

// The label of each slot of the label table as a JSON value, null without
// an AppInfo block.
std::vector<std::string> labelValues(const JsonContext& c) {
  // Unquoted, the word null reaches the output as a JSON null; a decoded label replaces it with a
  // quoted string.
  std::vector<std::string> labels(kLabelSlots, "null");
  if (!c.appInfo->present) return labels;
  std::string utf8;
  for (uint32_t slot = 0; slot < kLabelSlots; ++slot) {
    const RecordText label =
        addressSlotLabel(c.appInfo->bytes, c.appInfo->size, slot);
    // appendUtf8 adds to the end of its string, so the previous slot's label has to go first.
    utf8.clear();
    c.job->decoder->appendUtf8(label.bytes, label.length, &utf8);
    labels[slot] = JsonWriter::quoted(utf8);
  }
  return labels;
}

std::string plainValue(const JsonName& name) {
  return '"' + std::string(name.text, name.length) + '"';
}

// The members of a phone or custom field before its value, the same in
// every record: appInfoTexts holds those of phone p with kind k at
// p * kPhoneKindCount + k, then those of the custom fields.
void prepareFieldMembers(JsonContext& c) {
  const std::vector<std::string> labels = labelValues(c);
  c.appInfoTexts.clear();
  for (int p = 0; p < kPhoneCount; ++p) {
    for (uint32_t kind = 0; kind < kPhoneKindCount; ++kind) {
      c.appInfoTexts.push_back(
          JsonWriter::member("field",
                             plainValue(kFieldNames[kFirstPhoneField + p])) +
          "," + JsonWriter::member("kind", plainValue(kPhoneKinds[kind])) +
          "," + JsonWriter::member("label", labels[phoneKindLabelSlot(kind)]));
    }
  }
  for (int k = 0; k < kCustomFieldCount; ++k) {
    const int i = kFirstCustomField + k;
    // A custom field's number is also its label slot, while a phone's label depends on its kind
    // and goes through phoneKindLabelSlot.
    c.appInfoTexts.push_back(
        JsonWriter::member("field", plainValue(kFieldNames[i])) + "," +
        JsonWriter::member("label", labels[static_cast<size_t>(i)]));
  }
}

const std::string& phoneMembers(const JsonContext& c, int phone,
                                uint32_t kind) {
  // kind has to be below kPhoneKindCount, or the index lands among the next phone's entries. With
  // eight kinds, phone 2 of kind 3 is entry 2 * 8 + 3 = 19.
  return c.appInfoTexts[static_cast<size_t>(phone) * kPhoneKindCount + kind];
}

const std::string& customMembers(const JsonContext& c, int custom) {
  return c.appInfoTexts[kPhoneCount * kPhoneKindCount +
                        static_cast<size_t>(custom)];
}

// An absent field still gets its "value" member, as null, so readers find one in every phone and
// custom field.
void field(JsonContext& c, const AddressEntry& e, int i) {
  if (e.hasField(i)) {
    c.textAndReading("value", e.fields[i]);
  } else {
    c.json->nullMember("value");
  }
}

void addressFields(JsonContext& c, const ExportRecord& r) {
  const AddressEntry e = parseAddress(r.bytes, r.size);
  JsonWriter& json = *c.json;
  json.key("fields");
  json.startObject();
  for (int i = 0; i < kAddressFieldCount; ++i) {
    if (e.hasField(i)) {
      c.textAndReading(kFieldNames[i], e.fields[i]);
    } else {
      json.nullMember(kFieldNames[i]);
    }
  }
  json.endObject();

  json.key("phones");
  json.startArray();
  for (int p = 0; p < kPhoneCount; ++p) {
    const uint32_t kind = e.phoneKind(p);
    json.startObject();
    json.members(phoneMembers(c, p, kind));
    field(c, e, kFirstPhoneField + p);
    json.endObject();
  }
  json.endArray();
  json.key("displayedPhone");
  const uint32_t shown = e.displayedPhone();
  // The number counts phones from 0, so 1 stands for "phone2"; one past the last phone has no
  // field name and gives null.
  if (shown < static_cast<uint32_t>(kPhoneCount)) {
    json.string(kFieldNames[kFirstPhoneField + shown]);
  } else {
    json.null();
  }

  json.key("customFields");
  json.startArray();
  for (int k = 0; k < kCustomFieldCount; ++k) {
    const int i = kFirstCustomField + k;
    json.startObject();
    json.members(customMembers(c, k));
    field(c, e, i);
    json.endObject();
  }
  json.endArray();
}

}  // namespace

bool writeAddressJson(const ExportJob& job, std::string* error) {
  return writeJsonDatabase(
      job, JsonKind{true, prepareFieldMembers, addressFields}, error);
}
