/*
 * Writes address records as JSON: the fields by name, then the phones with kind and label, the
 * phone displayed and the custom fields. decodeLabels fills c.appInfoTexts from the AppInfo block,
 * and has to run before addressFields, whose label() calls read it by slot. Both go to
 * writeJsonDatabase in one JsonKind.
 */
#include "export/json_database.h"
#include "export/json_kinds.h"
#include "records/address_record.h"

namespace {

// Indexed by field number, also for the phones and custom fields, so the order must match
// AddressEntry's fields.
const JsonName kFieldNames[kAddressFieldCount] = {
    "lastName", "firstName",  "company", "phone1",  "phone2",
    "phone3",   "phone4",     "phone5",  "address", "city",
    "state",    "postalCode", "country", "title",   "custom1",
    "custom2",  "custom3",    "custom4", "note"};
const JsonName kPhoneKinds[kPhoneKindCount] = {
    "work", "home", "fax", "other", "e-mail", "main", "pager", "mobile"};

constexpr uint32_t kLabelSlots = 22;

// The label table, decoded once: slot k in appInfoTexts[k] as a JSON
// value, null without an AppInfo block.
void decodeLabels(JsonContext& c) {
  // label() writes these entries unquoted, so the text null becomes a JSON null and not a string.
  c.appInfoTexts.assign(kLabelSlots, "null");
  if (!c.appInfo->present) return;
  std::string utf8;
  for (uint32_t slot = 0; slot < kLabelSlots; ++slot) {
    const RecordText label =
        addressLabel(c.appInfo->bytes, c.appInfo->size, slot);
    // appendUtf8 adds to the string; without the clearing, each slot would also carry the labels
    // before it.
    utf8.clear();
    c.job->decoder->appendUtf8(label.bytes, label.length, &utf8);
    c.appInfoTexts[slot] = JsonWriter::quoted(utf8);
  }
}

// The slot is not checked here and must be below kLabelSlots.
void label(JsonContext& c, uint32_t slot) {
  c.json->key("label");
  c.json->encoded(c.appInfoTexts[slot]);
}

void field(JsonContext& c, const AddressEntry& e, int i) {
  if (e.hasField(i)) {
    c.text("value", e.fields[i]);
  } else {
    c.json->key("value");
    c.json->null();
  }
}

void addressFields(JsonContext& c, const ExportRecord& r) {
  const AddressEntry e = parseAddress(r.bytes, r.size);
  JsonWriter& json = *c.json;
  json.key("fields");
  json.startObject();
  for (int i = 0; i < kAddressFieldCount; ++i) {
    if (e.hasField(i)) {
      c.text(kFieldNames[i], e.fields[i]);
    } else {
      json.key(kFieldNames[i]);
      json.null();
    }
  }
  json.endObject();

  json.key("phones");
  json.startArray();
  // The phones already stand under "fields"; here they come again by position, with what kind and
  // label each has.
  for (int p = 0; p < kPhoneCount; ++p) {
    const uint32_t kind = e.phoneKind(p);
    json.startObject();
    json.key("field");
    json.string(kFieldNames[kFirstPhoneField + p]);
    json.key("kind");
    // The kind indexes the table directly, so phoneKind() has to stay below kPhoneKindCount.
    json.string(kPhoneKinds[kind]);
    label(c, phoneKindLabelSlot(kind));
    field(c, e, kFirstPhoneField + p);
    json.endObject();
  }
  json.endArray();
  json.key("displayedPhone");
  const uint32_t shown = e.displayedPhone();
  // An index past the last phone, kPhoneCount itself for one, gives null instead of reading on in
  // kFieldNames.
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
    json.key("field");
    json.string(kFieldNames[i]);
    // A custom field's label slot is its field number: custom1, at index 14 of kFieldNames, takes
    // slot 14. Phones go by phoneKindLabelSlot() instead.
    label(c, static_cast<uint32_t>(i));
    field(c, e, i);
    json.endObject();
  }
  json.endArray();
}

}  // namespace

bool writeAddressJson(const ExportJob& job, std::string* error) {
  return writeJsonDatabase(job, JsonKind{true, decodeLabels, addressFields},
                           error);
}
