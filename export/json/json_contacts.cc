/*
 * Writes a contacts database as JSON, with the labels of its AppInfo block as one object before
 * the records. prepareLabels runs first and fills appInfoTexts with the encoded labels, followed
 * by the ready-made members for each phone, messenger and custom field. writeLabels reads the
 * first part once, and contactsFields reads the rest for each record through writeLabelled and
 * writeCustomFields. The constants kFirstPhoneMembers, kFirstMessengerMembers and
 * kFirstCustomMembers describe that layout and have to match the order of the pushes.
 */
#include <string>

#include "export/base64.h"
#include "export/json/json_database.h"
#include "export/json/json_kinds.h"
#include "records/contacts_record.h"
#include "records/packed_date.h"

namespace {

// Indexed by field number, in the order of ContactsEntry::fields. The first 39 label slots follow
// the same numbering, which is why a field number also serves as a slot.
const JsonName kContactsFieldNames[kContactsFieldCount] = {
    "lastName", "firstName",   "company",    "title",    "phone1",
    "phone2",   "phone3",      "phone4",     "phone5",   "phone6",
    "phone7",   "messenger1",  "messenger2", "webSite",  "custom1",
    "custom2",  "custom3",     "custom4",    "custom5",  "custom6",
    "custom7",  "custom8",     "custom9",    "address1", "city1",
    "state1",   "postalCode1", "country1",   "address2", "city2",
    "state2",   "postalCode2", "country2",   "address3", "city3",
    "state3",   "postalCode3", "country3",   "note"};
const JsonName kContactsPhoneKinds[kContactsPhoneKindCount] = {
    "work", "home", "fax", "other", "e-mail", "main", "pager", "mobile"};
const JsonName kContactsMessengerKinds[kContactsMessengerKindCount] = {
    "im", "aim", "msn", "yahoo", "icq"};
const JsonName kContactsAddressKinds[kContactsAddressKindCount] = {
    "work", "home", "other"};

// Label slots that hold a name: the fields, the birthday, kind mobile and
// the five messenger kinds.
constexpr uint32_t kLabelSlots = 46;

const JsonName kAddressParts[kContactsAddressParts] = {
    "street", "city", "state", "postalCode", "country"};

// The kinds a 4-bit group can hold, named or not.
constexpr uint32_t kKindValues = 16;

std::string plainValue(const JsonName& name) {
  return '"' + std::string(name.text, name.length) + '"';
}

// The members "field" and "kind" of a phone or messenger, the same in
// every record.
std::string labelledMembers(int field, const JsonName* names, uint32_t count,
                            uint32_t kind) {
  // A 4-bit kind can be larger than the list of names, and such a kind becomes null: of the phone
  // kinds 0 to 15, those from 8 up have no name.
  return JsonWriter::member("field", plainValue(kContactsFieldNames[field])) +
         "," +
         JsonWriter::member("kind",
                            kind < count ? plainValue(names[kind]) : "null");
}

// appInfoTexts holds the label of each slot as a JSON value, null without
// an AppInfo block; then the members before the value of phone p with kind
// k at kFirstPhoneMembers + p * kKindValues + k, those of the messengers
// alike, then those of the custom fields.
constexpr size_t kFirstPhoneMembers = kLabelSlots;
// With seven phones this is 46 + 7 * 16 = 158.
constexpr size_t kFirstMessengerMembers =
    kFirstPhoneMembers + kContactsPhoneCount * kKindValues;
// With two messengers this is 158 + 2 * 16 = 190, so custom field 3, counted from 0, is entry 193.
constexpr size_t kFirstCustomMembers =
    kFirstMessengerMembers + kContactsMessengerCount * kKindValues;

void prepareLabels(JsonContext& c) {
  // assign fixes the first part at kLabelSlots entries even without an AppInfo block, so the
  // pushes below start at kFirstPhoneMembers in either case.
  c.appInfoTexts.assign(kLabelSlots, "null");
  if (c.appInfo->present) {
    std::string utf8;
    for (uint32_t slot = 0; slot < kLabelSlots; ++slot) {
      const RecordText label =
          contactsLabel(c.appInfo->bytes, c.appInfo->size, slot);
      utf8.clear();
      c.job->decoder->appendUtf8(label.bytes, label.length, &utf8);
      c.appInfoTexts[slot] = JsonWriter::quoted(utf8);
    }
  }
  for (int p = 0; p < kContactsPhoneCount; ++p) {
    for (uint32_t k = 0; k < kKindValues; ++k) {
      // Kinds without a name get an entry as well; the index arithmetic counts on kKindValues
      // entries for each phone.
      c.appInfoTexts.push_back(labelledMembers(kContactsFirstPhone + p,
                                               kContactsPhoneKinds,
                                               kContactsPhoneKindCount, k));
    }
  }
  for (int m = 0; m < kContactsMessengerCount; ++m) {
    for (uint32_t k = 0; k < kKindValues; ++k) {
      c.appInfoTexts.push_back(labelledMembers(kContactsFirstMessenger + m,
                                               kContactsMessengerKinds,
                                               kContactsMessengerKindCount, k));
    }
  }
  for (int k = 0; k < kContactsCustomCount; ++k) {
    const int i = kContactsFirstCustom + k;
    // The label is read from the vector that is being extended. That works because the new string
    // is complete before push_back runs and may move the elements.
    c.appInfoTexts.push_back(
        JsonWriter::member("field", plainValue(kContactsFieldNames[i])) + "," +
        JsonWriter::member("label", c.appInfoTexts[static_cast<size_t>(i)]));
  }
}

// The slot already holds JSON, a quoted string or null, so it is written with encoded; string
// would quote it a second time.
void labelMember(JsonContext& c, const JsonName& name, uint32_t slot) {
  c.json->key(name);
  c.json->encoded(c.appInfoTexts[slot]);
}

void writeLabels(JsonContext& c) {
  JsonWriter& json = *c.json;
  json.key("labels");
  // One null for all labels tells readers that the database has no AppInfo block, instead of an
  // object full of nulls.
  if (!c.appInfo->present) {
    json.null();
    return;
  }
  json.startObject();
  json.key("fields");
  json.startObject();
  for (int i = 0; i < kContactsFieldCount; ++i) {
    labelMember(c, kContactsFieldNames[i], static_cast<uint32_t>(i));
  }
  // The birthday has a label but no entry in kContactsFieldNames, so the loop above does not reach
  // it.
  labelMember(c, "birthday", kContactsBirthdayLabelSlot);
  json.endObject();
  json.key("phoneKinds");
  json.startObject();
  for (uint32_t k = 0; k < kContactsPhoneKindCount; ++k) {
    // k numbers the kinds, not the label slots, and has to be mapped to a slot first.
    labelMember(c, kContactsPhoneKinds[k], contactsPhoneKindSlot(k));
  }
  json.endObject();
  json.key("messengerKinds");
  json.startObject();
  for (uint32_t k = 0; k < kContactsMessengerKindCount; ++k) {
    labelMember(c, kContactsMessengerKinds[k], contactsMessengerKindSlot(k));
  }
  json.endObject();
  json.endObject();
}

void value(JsonContext& c, const ContactsEntry& e, int i) {
  if (e.hasField(i)) {
    c.textAndReading("value", e.fields[i]);
  } else {
    c.json->nullMember("value");
  }
}

// Writes the kind directly, for addresses, which have no prepared members in appInfoTexts. As in
// labelledMembers, a kind without a name gives null.
void kind(JsonContext& c, const JsonName* names, uint32_t count, uint32_t k) {
  c.json->key("kind");
  if (k < count) {
    c.json->string(names[k]);
  } else {
    c.json->null();
  }
}

// Serves both phones and messengers: first is the number of their first field, firstMembers the
// start of their entries in appInfoTexts, and kindOf the ContactsEntry method that gives the kind
// of the i-th one.
void writeLabelled(JsonContext& c, const ContactsEntry& e, const char* key,
                   int first, int count, size_t firstMembers,
                   uint32_t (ContactsEntry::*kindOf)(int) const) {
  JsonWriter& json = *c.json;
  json.key(key);
  json.startArray();
  for (int i = 0; i < count; ++i) {
    json.startObject();
    // The mask keeps the kind between 0 and 15, and with it the index inside the entries of the
    // i-th field: phone 2 of kind 5 reads entry 46 + 2 * 16 + 5 = 83.
    const uint32_t kind = (e.*kindOf)(i) & (kKindValues - 1);
    json.members(c.appInfoTexts[firstMembers +
                                static_cast<size_t>(i) * kKindValues + kind]);
    value(c, e, first + i);
    json.endObject();
  }
  json.endArray();
}

void writeAddresses(JsonContext& c, const ContactsEntry& e) {
  JsonWriter& json = *c.json;
  json.key("addresses");
  json.startArray();
  for (int a = 0; a < kContactsAddressCount; ++a) {
    json.startObject();
    kind(c, kContactsAddressKinds, kContactsAddressKindCount, e.addressKind(a));
    for (int p = 0; p < kContactsAddressParts; ++p) {
      // The parts of an address are neighbouring fields in the order of kAddressParts. Address 1
      // begins at "address2", number 28, so its part 3 is number 31, "postalCode2".
      const int i = contactsAddressField(a) + p;
      if (e.hasField(i)) {
        c.textAndReading(kAddressParts[p], e.fields[i]);
      } else {
        json.nullMember(kAddressParts[p]);
      }
    }
    json.endObject();
  }
  json.endArray();
}

void writeCustomFields(JsonContext& c, const ContactsEntry& e) {
  JsonWriter& json = *c.json;
  json.key("customFields");
  json.startArray();
  for (int k = 0; k < kContactsCustomCount; ++k) {
    json.startObject();
    json.members(c.appInfoTexts[kFirstCustomMembers + static_cast<size_t>(k)]);
    value(c, e, kContactsFirstCustom + k);
    json.endObject();
  }
  json.endArray();
}

void writeBirthdayAndPhoto(JsonContext& c, const ContactsEntry& e) {
  JsonWriter& json = *c.json;
  json.key("birthday");
  if (e.hasBirthday) {
    json.startObject();
    c.date("date", e.birthday);
    json.key("reminderDays");
    // The reminder is looked at only for a record with a birthday; null here means a birthday
    // without a reminder.
    if (e.hasReminder) {
      json.number(e.reminderDays);
    } else {
      json.null();
    }
    json.endObject();
  } else {
    json.null();
  }
  json.key("photo");
  // An empty photo counts as none.
  if (e.photo.length == 0) {
    json.null();
    return;
  }
  json.startObject();
  json.key("type");
  json.string("image/jpeg");
  json.key("size");
  // The number of bytes before encoding; the base64 text in "data" is about a third longer.
  json.number(e.photo.length);
  c.scratch.clear();
  appendBase64(e.photo.bytes, e.photo.length, &c.scratch);
  json.key("data");
  json.string(c.scratch);
  json.endObject();
}

void contactsFields(JsonContext& c, const ExportRecord& r) {
  const ContactsEntry e = parseContacts(r.bytes, r.size);
  JsonWriter& json = *c.json;
  json.key("fields");
  json.startObject();
  for (int i = 0; i < kContactsFieldCount; ++i) {
    if (e.hasField(i)) {
      c.textAndReading(kContactsFieldNames[i], e.fields[i]);
    } else {
      json.nullMember(kContactsFieldNames[i]);
    }
  }
  json.endObject();
  writeLabelled(c, e, "phones", kContactsFirstPhone, kContactsPhoneCount,
                kFirstPhoneMembers, &ContactsEntry::phoneKind);
  json.key("displayedPhone");
  const uint32_t shown = e.displayedPhone();
  // Compared as unsigned against the number of phones, so that an index past the last phone gives
  // null and never picks the name of a messenger or another later field.
  if (shown < static_cast<uint32_t>(kContactsPhoneCount)) {
    json.string(kContactsFieldNames[kContactsFirstPhone + shown]);
  } else {
    json.null();
  }
  writeLabelled(c, e, "messengers", kContactsFirstMessenger,
                kContactsMessengerCount, kFirstMessengerMembers,
                &ContactsEntry::messengerKind);
  writeAddresses(c, e);
  writeCustomFields(c, e);
  writeBirthdayAndPhoto(c, e);
}

}  // namespace

bool writeContactsJson(const ExportJob& job, std::string* error) {
  // The false is raw, spelled out only because writeLabels has to land in the member after it,
  // appInfoMembers.
  return writeJsonDatabase(
      job, JsonKind{true, prepareLabels, contactsFields, false, writeLabels},
      error);
}
