// A record and the AppInfo block of the Expense application (ExpenseDB,
// type DATA, creator exps).
//
// Record:
//   0  2  the date, packed
//   2  1  the expense type (0 to 27, see expenseTypeName)
//   3  1  the payment (0 to 7, see expensePaymentName)
//   4  1  the currency, a number of the handheld's currency list
//   5  1  unused
//   6     amount (a decimal text as typed), vendor, city, attendees, note:
//         each a text ended by a NUL
//
// AppInfo block: the category part (278 bytes with its padding), the sort
// order (0 by date, 1 by type), a pad byte, then from offset 280 four
// custom currencies of 28 bytes each: a name (16 bytes), a symbol (4) and
// the exchange rate as a text (8), each ended by a NUL within its slot.
#ifndef QUORVEX_RECORDS_EXPENSE_RECORD_H_
#define QUORVEX_RECORDS_EXPENSE_RECORD_H_

#include <cstdint>

#include "records/record_cursor.h"

constexpr int kExpenseTextCount = 5;
constexpr int kExpenseCustomCurrencies = 4;
constexpr uint32_t kExpenseSortOffset = 278;
constexpr uint32_t kExpenseCurrenciesOffset = 280;
constexpr uint32_t kExpenseCurrencySize = 28;
constexpr uint32_t kExpenseCurrencyNameSize = 16;
constexpr uint32_t kExpenseCurrencySymbolSize = 4;
constexpr uint32_t kExpenseCurrencyRateSize = 8;

enum class ExpenseText : uint8_t {
  kAmount = 0,
  kVendor = 1,
  kCity = 2,
  kAttendees = 3,
  kNote = 4,
};

// A record shorter than its fixed part reads 0xFFFF (no date) and zeros
// for what it lacks; a text past its end is empty.
struct ExpenseEntry {
  uint16_t date = 0xFFFF;
  uint8_t type = 0;
  uint8_t payment = 0;
  uint8_t currency = 0;
  RecordText texts[kExpenseTextCount];

  const RecordText& text(ExpenseText t) const {
    return texts[static_cast<int>(t)];
  }
};

ExpenseEntry parseExpense(const uint8_t* bytes, uint32_t size);

// The English name of an expense type or a payment; nullptr for a number
// without one.
const char* expenseTypeName(uint8_t type);
const char* expensePaymentName(uint8_t payment);

struct ExpenseCurrency {
  RecordText name;
  RecordText symbol;
  RecordText rate;
};

// Custom currency i (0 to 3) of an AppInfo buffer of size bytes: each text
// stops at its slot's end, and is empty past the buffer's.
ExpenseCurrency expenseCurrency(const uint8_t* appInf, uint32_t size, int i);

#endif  // QUORVEX_RECORDS_EXPENSE_RECORD_H_
