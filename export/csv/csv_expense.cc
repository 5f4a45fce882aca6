/*
 * Writes an expense database as CSV: the header line, then the records' lines. Category names are
 * read first because a record's entry holds only the attribute they are looked up by. A record is
 * parsed, its fields are quoted where needed and joined in one reused string, and that string goes
 * to the sink, which is finished once the walk has succeeded.
 */
#include <cstdio>
#include <string>

#include "export/app_info.h"
#include "export/csv/csv_kinds.h"
#include "export/digits.h"
#include "export/output_sink.h"
#include "export/palm_text.h"
#include "export/record_walk.h"
#include "records/expense_record.h"
#include "records/packed_date.h"

namespace {

const char kHeader[] =
    "date,category,type,payment,currency,amount,vendor,city,attendees,note\r\n";

// A field of RFC 4180: in double quotes, its quotes doubled, when it holds
// a comma, a quote or a line break.
void appendField(const std::string& utf8, std::string* line) {
  if (utf8.find_first_of(",\"\r\n") == std::string::npos) {
    *line += utf8;
    return;
  }
  // For example, 5" disk becomes "5"" disk".
  line->push_back('"');
  for (const char c : utf8) {
    if (c == '"') line->push_back('"');
    line->push_back(c);
  }
  line->push_back('"');
}

// A code for which name is nullptr is written as its number, so the value is not lost.
std::string nameOrNumber(const char* name, uint8_t number) {
  return name != nullptr ? std::string(name) : std::to_string(number);
}

std::string dateText(uint16_t packed) {
  // An undated record gets an empty field, so the later columns keep their places.
  if (packed == kNoDate) return std::string();
  const CivilDay d = unpackDate(packed);
  char text[kDateTextSize];
  return std::string(text, putDashedDate(d.year, d.month, d.day, text));
}

}  // namespace

bool writeExpenseCsv(const ExportJob& job, std::string* error) {
  const CategoryNames categories = readCategoryNames(job.db, *job.decoder);
  OutputSink sink(job.out);
  std::string line = kHeader;
  sink.put(line);
  const bool walked = forEachRecord(
      job,
      [&](const ExportRecord& r, std::string*) {
        // All that is left of some deleted records is their entry.
        if (r.deleted() && r.size == 0) return true;
        const ExpenseEntry e = parseExpense(r.bytes, r.size);
        const std::string fields[] = {
            dateText(e.date), categoryOf(categories, r.entry.attr),
            nameOrNumber(expenseTypeName(e.type), e.type),
            nameOrNumber(expensePaymentName(e.payment), e.payment),
            std::to_string(e.currency)};
        line.clear();
        for (const std::string& f : fields) {
          appendField(f, &line);
          line.push_back(',');
        }
        for (int i = 0; i < kExpenseTextCount; ++i) {
          // The loop above left a comma after the currency, so the first text needs none.
          if (i > 0) line.push_back(',');
          appendField(utf8Of(job, e.texts[i]), &line);
        }
        line += "\r\n";
        sink.put(line);
        return true;
      },
      error);
  // After a failed walk finish is not called, and *error keeps the walk's message.
  return walked && sink.finish(error);
}
