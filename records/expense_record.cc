/*
 * Decodes an expense record, names its type and payment codes, and reads currency entries from the
 * AppInfo block. parseExpense takes the fixed bytes by offset and the texts through a cursor. The
 * codes stay raw numbers in the entry; callers turn them into names with the two lookup functions.
 */
#include "records/expense_record.h"

#include "records/category_block.h"

namespace {

constexpr uint32_t kFixedSize = 6;

const char* const kTypeNames[] = {
    "Airfare",    "Breakfast", "Bus",           "Business Meals",
    "Car Rental", "Dinner",    "Entertainment", "Fax",
    "Gas",        "Gifts",     "Hotel",         "Incidentals",
    "Laundry",    "Limo",      "Lodging",       "Lunch",
    "Mileage",    "Other",     "Parking",       "Postage",
    "Snack",      "Subway",    "Supplies",      "Taxi",
    "Telephone",  "Tips",      "Tolls",         "Train"};

const char* const kPaymentNames[] = {"AmEx",       "Cash",       "Check",
                                     "CreditCard", "MasterCard", "Prepaid",
                                     "VISA",       "Unfiled"};

}  // namespace

ExpenseEntry parseExpense(const uint8_t* bytes, uint32_t size) {
  ExpenseEntry entry;
  // The fixed part is taken whole or not at all: with five bytes even the date keeps the entry's
  // initial value.
  if (size >= kFixedSize) {
    entry.date = getBE16(bytes);
    entry.type = bytes[2];
    entry.payment = bytes[3];
    entry.currency = bytes[4];
  }
  RecordCursor cursor(bytes, size);
  cursor.skip(kFixedSize);
  // No flags announce these texts, so one is taken for each member of the array, in array order.
  for (RecordText& text : entry.texts) text = cursor.takeText();
  return entry;
}

const char* expenseTypeName(uint8_t type) {
  // The bound follows the table's size: 27 gives "Train", while 28 and above give nullptr, which
  // the caller must expect.
  return type < sizeof kTypeNames / sizeof kTypeNames[0] ? kTypeNames[type]
                                                         : nullptr;
}

const char* expensePaymentName(uint8_t payment) {
  // Codes 0 to 7 have names; a higher one gives nullptr.
  return payment < sizeof kPaymentNames / sizeof kPaymentNames[0]
             ? kPaymentNames[payment]
             : nullptr;
}

ExpenseCurrency expenseCurrency(const uint8_t* appInf, uint32_t size, int i) {
  // An entry is a name, a symbol and a rate, back to back. Each is read inside its own slot, so a
  // name without a NUL does not run into the symbol.
  const uint32_t base = kExpenseCurrenciesOffset +
                        kExpenseCurrencySize * static_cast<uint32_t>(i);
  return ExpenseCurrency{
      appInfSlotText(appInf, size, base, kExpenseCurrencyNameSize),
      appInfSlotText(appInf, size, base + kExpenseCurrencyNameSize,
                     kExpenseCurrencySymbolSize),
      appInfSlotText(
          appInf, size,
          base + kExpenseCurrencyNameSize + kExpenseCurrencySymbolSize,
          kExpenseCurrencyRateSize)};
}
