/*
 * Turns test values into the bytes of Contacts and Expense AppInfo blocks and records, with
 * multi-byte numbers in big-endian order. The setters only store values; the build methods derive
 * the presence maps and packed words, so fields can be set in any order before building, while
 * tagged blocks keep the order in which they were added. The database makers fill in name, type,
 * creator and AppInfo and leave adding records to the caller.
 */
#include "tests/contacts_records.h"

namespace {

constexpr size_t kLabelSlot = 16;
constexpr int kLabelSlots = 53;
// Fields 0 to 27 use the first map; fields 28 to 38 use bits 0 to 10 of the second, which leaves
// bits 11 to 13 for birthday and reminder.
constexpr int kFirstMapFields = 28;

// The category part as the handheld pads it.
Bytes categoryPart(const CategoryBlock& categories) {
  Bytes out = categories.build();
  // Also cuts a longer block, so what follows starts at offset 278 in either case.
  out.resize(kContactsCategoryPart, 0);
  return out;
}

}  // namespace

Bytes ContactsAppInfo::build() const {
  Bytes out = categoryPart(categories) + unknown;
  for (const std::string& label : labels) out = out + slotOf(label, kLabelSlot);
  return out + tail;
}

ContactsAppInfo namedContactsAppInfo() {
  ContactsAppInfo a;
  a.categories.names[0] = "Unfiled";
  for (int i = 1; i < 16; ++i) a.categories.names[i] = "C" + std::to_string(i);
  for (int i = 0; i < 16; ++i) a.categories.ids[i] = static_cast<uint8_t>(i);
  a.categories.lastUniqueID = 15;
  for (int k = 0; k < kLabelSlots; ++k)
    a.labels.push_back("L" + std::to_string(k));
  return a;
}

// i must be 0 to 38. An empty text still counts as present: it sets its map bit and is stored as a
// lone NUL.
ContactsRecord& ContactsRecord::field(int i, const std::string& text) {
  fields[i] = text;
  return *this;
}

ContactsRecord& ContactsRecord::photo(const Bytes& jpeg) {
  // The two zero bytes belong to the block's data and count in its length: an 11-byte JPEG gives
  // 13.
  blocks.push_back(ContactsBlock{"Bd00", Bytes{0, 0} + jpeg, std::nullopt});
  return *this;
}

// Kind i takes the nibble at bit 4 * i and the displayed phone the top one: kinds {0, 1, 7, 4, 2,
// 5, 6} with phone 2 displayed give 0x26524710.
uint32_t ContactsRecord::phoneWord() const {
  uint32_t word = static_cast<uint32_t>(displayedPhone) << 28;
  for (int i = 0; i < 7; ++i) word |= (phoneKinds[i] & 0x0Fu) << (4 * i);
  return word;
}

// Messengers take the two low nibbles, addresses start at bit 16, and bits 8 to 15 stay zero:
// messengers {1, 3} and addresses {0, 1, 2} give 0x02100031.
uint32_t ContactsRecord::labelWord() const {
  uint32_t word = (messengerKinds[0] & 0x0Fu) | (messengerKinds[1] & 0x0Fu)
                                                    << 4;
  for (int a = 0; a < 3; ++a) word |= (addressKinds[a] & 0x0Fu) << (16 + 4 * a);
  return word;
}

Bytes ContactsRecord::build() const {
  uint32_t map = 0;
  uint32_t map2 = 0;
  Bytes texts;
  // One ascending pass sets the bits and appends the texts, so the texts follow in the order of
  // their bits.
  for (int i = 0; i < kContactsFields; ++i) {
    if (!fields[i]) continue;
    if (i < kFirstMapFields) {
      map |= 1u << i;
    } else {
      map2 |= 1u << (i - kFirstMapFields);
    }
    texts = texts + textz(*fields[i]);
  }
  if (birthday) map2 |= 0x1800;
  if (reminderDays) map2 |= 0x2000;
  Bytes out;
  appendBE32(out, phoneWord());
  appendBE32(out, labelWord());
  // An override replaces the map alone; the texts and tail bytes still follow the fields that are
  // set.
  appendBE32(out, fieldMap.value_or(map));
  appendBE32(out, fieldMap2.value_or(map2));
  out.push_back(companyOffset);
  out = out + texts;
  if (birthday) {
    appendBE16(out, *birthday);
    out = out + Bytes{0, 0};
  }
  if (reminderDays) out.push_back(*reminderDays);
  for (const ContactsBlock& b : blocks) {
    out = out + slotOf(b.tag, 4);
    appendBE16(out, b.length.value_or(static_cast<uint16_t>(b.data.size())));
    out = out + b.data;
  }
  return out;
}

Bytes tinyJpeg(size_t fill) {
  Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0};
  // A segment length counts its own two bytes: fill 3 stores 5, and the whole JPEG has 4 + 2 + 3 +
  // 2 = 11 bytes.
  appendBE16(jpeg, static_cast<uint16_t>(fill + 2));
  jpeg.resize(jpeg.size() + fill, 'x');
  return jpeg + Bytes{0xFF, 0xD9};
}

PdbFixture contactsDb(const Bytes& appInfo) {
  PdbFixture db;
  db.name = "ContactsDB-PAdd";
  db.type = "DATA";
  db.creator = "PAdd";
  db.appInfo = appInfo;
  return db;
}

PdbFixture contactsDb() { return contactsDb(namedContactsAppInfo().build()); }

// Comes to 278 + 2 + 4 * (16 + 4 + 8) = 392 bytes.
Bytes ExpenseAppInfo::build() const {
  Bytes out = categoryPart(categories) + Bytes{sortOrder, 0};
  for (const ExpenseCurrencySlot& c : currencies) {
    out = out + slotOf(c.name, 16) + slotOf(c.symbol, 4) + slotOf(c.rate, 8);
  }
  return out;
}

Bytes ExpenseRecord::build() const {
  Bytes out;
  appendBE16(out, date);
  out = out + Bytes{type, payment, currency, 0};
  // All five texts are written, an empty one as a single NUL, after a fixed part of six bytes.
  for (const std::string& t : texts) out = out + textz(t);
  return out;
}

PdbFixture expenseDb(const Bytes& appInfo) {
  PdbFixture db;
  db.name = "ExpenseDB";
  db.type = "DATA";
  db.creator = "exps";
  db.appInfo = appInfo;
  return db;
}
