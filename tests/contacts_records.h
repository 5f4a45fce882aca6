// Builds Contacts AppInfo blocks (the category part padded to 278 bytes, 26
// bytes of unknown use and the label table) and Contacts records (the
// phone word, the label word, two field maps, the company offset byte, the
// texts of the present fields, the birthday and reminder bytes and tagged
// blocks) for tests.
#ifndef QUORVEX_TESTS_CONTACTS_RECORDS_H_
#define QUORVEX_TESTS_CONTACTS_RECORDS_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/memo_records.h"
#include "tests/pdb_writer.h"

constexpr int kContactsFields = 39;
constexpr size_t kContactsCategoryPart = 278;
constexpr size_t kContactsLabelTable = 304;

struct ContactsAppInfo {
  CategoryBlock categories;
  Bytes unknown = Bytes(26, 0);
  // Slot k of the label table, padded or cut to 16 bytes.
  std::vector<std::string> labels;
  Bytes tail = Bytes(4, 0);  // country and sort order with their pads

  Bytes build() const;
};

// Categories "Unfiled", "C1" to "C15"; 53 label slots, slot k holding "Lk".
ContactsAppInfo namedContactsAppInfo();

struct ContactsBlock {
  std::string tag;  // four bytes
  Bytes data;
  std::optional<uint16_t> length;  // replaces data.size()
};

struct ContactsRecord {
  std::array<uint8_t, 7> phoneKinds = {};
  uint8_t displayedPhone = 0;
  std::array<uint8_t, 2> messengerKinds = {};
  std::array<uint8_t, 3> addressKinds = {};
  std::optional<uint32_t> fieldMap;  // replace the worked-out maps
  std::optional<uint32_t> fieldMap2;
  uint8_t companyOffset = 0;
  std::array<std::optional<std::string>, kContactsFields> fields;
  std::optional<uint16_t> birthday;     // a packed date; sets bits 11 and 12
  std::optional<uint8_t> reminderDays;  // sets bit 13
  std::vector<ContactsBlock> blocks;

  ContactsRecord& field(int i, const std::string& text);
  ContactsRecord& photo(const Bytes& jpeg);  // a block "Bd00"
  uint32_t phoneWord() const;
  uint32_t labelWord() const;
  Bytes build() const;
};

// A JPEG of a few bytes: the start-of-image mark, an APP0 segment and the
// end-of-image mark.
Bytes tinyJpeg(size_t fill);

// A database ContactsDB-PAdd of type DATA and creator PAdd.
PdbFixture contactsDb(const Bytes& appInfo);
PdbFixture contactsDb();  // with namedContactsAppInfo()

// Expense: the category part padded to 278 bytes, the sort order byte, a
// pad byte, and four custom currencies (name 16, symbol 4, rate 8).
struct ExpenseCurrencySlot {
  std::string name, symbol, rate;
};
struct ExpenseAppInfo {
  CategoryBlock categories;
  uint8_t sortOrder = 0;
  std::array<ExpenseCurrencySlot, 4> currencies;

  Bytes build() const;  // 392 bytes, as the handheld writes it
};

struct ExpenseRecord {
  uint16_t date = 0xFFFF;
  uint8_t type = 0;
  uint8_t payment = 0;
  uint8_t currency = 0;
  // amount, vendor, city, attendees, note, each stored with a NUL
  std::array<std::string, 5> texts;

  Bytes build() const;
};

// A database ExpenseDB of type DATA and creator exps.
PdbFixture expenseDb(const Bytes& appInfo);

#endif  // QUORVEX_TESTS_CONTACTS_RECORDS_H_
