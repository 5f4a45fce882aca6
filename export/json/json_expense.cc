/*
 * Turns expense records into JSON members and adds what the AppInfo block says of sorting and
 * custom currencies. expenseFields parses one record and writes its values in a fixed order, while
 * writeCurrencies reads only the AppInfo block. Both reach writeJsonDatabase through one JsonKind
 * and write to the writer in the JsonContext.
 */
#include <string>

#include "export/json/json_database.h"
#include "export/json/json_kinds.h"
#include "records/expense_record.h"

namespace {

// The order has to be that of ExpenseEntry's texts, since expenseFields pairs names and texts by
// index.
const JsonName kTextNames[kExpenseTextCount] = {"amount", "vendor", "city",
                                                "attendees", "note"};

// A number of the record and its English name, null for a number without
// one.
void namedNumber(JsonContext& c, const char* key, uint8_t number,
                 const char* name) {
  JsonWriter& json = *c.json;
  json.key(key);
  json.startObject();
  json.key("number");
  json.number(number);
  json.key("name");
  if (name != nullptr) {
    json.string(name);
  } else {
    json.null();
  }
  json.endObject();
}

void expenseFields(JsonContext& c, const ExportRecord& r) {
  const ExpenseEntry e = parseExpense(r.bytes, r.size);
  c.date("date", e.date);
  namedNumber(c, "type", e.type, expenseTypeName(e.type));
  namedNumber(c, "payment", e.payment, expensePaymentName(e.payment));
  c.json->key("currency");
  c.json->number(e.currency);
  for (int i = 0; i < kExpenseTextCount; ++i) c.text(kTextNames[i], e.texts[i]);
}

void writeCurrencies(JsonContext& c) {
  JsonWriter& json = *c.json;
  const AppInfoBlock& block = *c.appInfo;
  json.key("sortOrder");
  // The sort byte exists only if the size is greater than its offset, so a block of exactly
  // kExpenseSortOffset bytes gives null too.
  if (!block.present || block.size <= kExpenseSortOffset) {
    json.null();
  } else {
    const uint8_t sort = block.bytes[kExpenseSortOffset];
    if (sort == 0) {
      json.string("date");
    } else if (sort == 1) {
      json.string("type");
    } else {
      // A value without a name here, such as 2, goes out as a number.
      json.number(sort);
    }
  }
  json.key("currencies");
  // Exactly kExpenseCurrenciesOffset bytes are enough to get the array; expenseCurrency is given
  // the block's size along with its bytes.
  if (!block.present || block.size < kExpenseCurrenciesOffset) {
    json.null();
    return;
  }
  json.startArray();
  for (int i = 0; i < kExpenseCustomCurrencies; ++i) {
    const ExpenseCurrency currency =
        expenseCurrency(block.bytes, block.size, i);
    json.startObject();
    json.key("index");
    json.number(i);
    c.text("name", currency.name);
    c.text("symbol", currency.symbol);
    c.text("rate", currency.rate);
    json.endObject();
  }
  json.endArray();
}

}  // namespace

bool writeExpenseJson(const ExportJob& job, std::string* error) {
  return writeJsonDatabase(
      job, JsonKind{true, nullptr, expenseFields, false, writeCurrencies},
      error);
}
