#include "export/database_texts.h"

#include <cstring>
#include <memory>
#include <string>

#include "export/app_info.h"
#include "export/doc_book.h"
#include "export/record_walk.h"
#include "records/address_record.h"
#include "records/calendar_record.h"
#include "records/contacts_record.h"
#include "records/datebook_record.h"
#include "records/expense_record.h"
#include "records/memo_record.h"
#include "records/task_record.h"
#include "records/todo_record.h"

namespace {

// The number of label slots of the Address and Contacts AppInfo blocks,
// and of the Expense block's custom currencies.
constexpr uint32_t kAddressLabelSlots = 22;
constexpr uint32_t kContactsLabelSlots = 46;
constexpr int kExpenseCurrencies = 4;

void takeText(TextSink* sink, const RecordText& text) {
  sink->take(text.bytes, text.length, false);
}

void takeAppInfoTexts(const ExportJob& job, DatabaseKind kind, TextSink* sink) {
  if (kind == DatabaseKind::kDoc || job.db->isResourceDb) return;
  std::unique_ptr<AppInfoBlock> block(new AppInfoBlock);
  readAppInfoBlock(job.db, block.get());
  if (!block->present || block->size < kCategoryAppInfSize) return;
  // A kind without a converter has category names only where its block
  // looks like the category part.
  if (kind == DatabaseKind::kOther && !startsWithCategoryPart(*block)) return;
  for (int i = 0; i < kCategoryCount; ++i) {
    takeText(sink, categoryName(block->bytes, block->size, i));
  }
  if (kind == DatabaseKind::kAddress) {
    for (uint32_t slot = 0; slot < kAddressLabelSlots; ++slot) {
      takeText(sink, addressSlotLabel(block->bytes, block->size, slot));
    }
  } else if (kind == DatabaseKind::kContacts) {
    for (uint32_t slot = 0; slot < kContactsLabelSlots; ++slot) {
      takeText(sink, contactsLabel(block->bytes, block->size, slot));
    }
  } else if (kind == DatabaseKind::kExpense) {
    for (int i = 0; i < kExpenseCurrencies; ++i) {
      const ExpenseCurrency c = expenseCurrency(block->bytes, block->size, i);
      takeText(sink, c.name);
      takeText(sink, c.symbol);
      takeText(sink, c.rate);
    }
  }
}

// Whether the bytes from from to to are all NULs.
bool onlyNuls(const uint8_t* from, const uint8_t* to) {
  for (; from != to; ++from) {
    if (*from != 0) return false;
  }
  return true;
}

// The texts of a record, which follow one another each ended by its NUL,
// taken as one text: a NUL is no character in either set, stands beside a
// byte as the end of a text does, and ends a pair as the end of a text
// does, so every count is that of the texts one by one. Texts that do not
// follow one another so are taken one by one.
void takeTexts(TextSink* sink, const RecordText* texts, size_t count) {
  const uint8_t* start = nullptr;
  const uint8_t* end = nullptr;
  for (size_t i = 0; i < count; ++i) {
    const RecordText& t = texts[i];
    if (t.length == 0) continue;
    if (start == nullptr) {
      start = t.bytes;
    } else if (t.bytes <= end || !onlyNuls(end, t.bytes)) {
      for (size_t k = 0; k < count; ++k) takeText(sink, texts[k]);
      return;
    }
    end = t.bytes + t.length;
  }
  if (start != nullptr) {
    sink->take(start, static_cast<size_t>(end - start), false);
  }
}

void takeRecordTexts(DatabaseKind kind, const ExportRecord& r, TextSink* sink) {
  switch (kind) {
    case DatabaseKind::kMemo:
      takeText(sink, memoText(r.bytes, r.size));
      return;
    case DatabaseKind::kDatebook: {
      const Appointment a = parseAppointment(r.bytes, r.size);
      takeText(sink, a.description);
      takeText(sink, a.note);
      return;
    }
    case DatabaseKind::kAddress: {
      const AddressEntry e = parseAddress(r.bytes, r.size);
      takeTexts(sink, e.fields, kAddressFieldCount);
      return;
    }
    case DatabaseKind::kCalendar: {
      const CalendarEvent e = parseCalendarEvent(r.bytes, r.size);
      takeText(sink, e.description);
      takeText(sink, e.note);
      takeText(sink, e.location);
      if (e.zone.present) takeText(sink, e.zone.name);
      return;
    }
    case DatabaseKind::kTasks: {
      const TaskItem t = parseTask(r.bytes, r.size);
      takeText(sink, t.description);
      takeText(sink, t.note);
      return;
    }
    case DatabaseKind::kContacts: {
      const ContactsEntry e = parseContacts(r.bytes, r.size);
      takeTexts(sink, e.fields, kContactsFieldCount);
      return;
    }
    case DatabaseKind::kExpense: {
      const ExpenseEntry e = parseExpense(r.bytes, r.size);
      takeTexts(sink, e.texts, kExpenseTextCount);
      return;
    }
    case DatabaseKind::kTodo: {
      const TodoItem t = parseTodo(r.bytes, r.size);
      takeText(sink, t.description);
      takeText(sink, t.note);
      return;
    }
    case DatabaseKind::kDoc:
    case DatabaseKind::kOther:
      return;
  }
}

// The book's text runs on from record to record: a character cut off at a
// record's end is given again in front of the next record's text.
void takeDocText(const ExportJob& job, TextSink* sink) {
  DocCompression compression;
  std::string error;
  if (!readDocCompression(job, &compression, &error)) return;
  std::string piece;
  // The export that follows names the damaged records; this pass is silent.
  RecordProblems silent{nullptr, 0};
  ExportJob quiet = job;
  quiet.problems = &silent;
  forEachDocText(
      quiet, compression,
      [&](const uint8_t* text, size_t length) {
        piece.append(reinterpret_cast<const char*>(text), length);
        const size_t taken = sink->take(
            reinterpret_cast<const uint8_t*>(piece.data()), piece.size(), true);
        piece.erase(0, taken);
      },
      &error);
  sink->take(reinterpret_cast<const uint8_t*>(piece.data()), piece.size(),
             false);
}

}  // namespace

void takeDatabaseTexts(const ExportJob& job, DatabaseKind kind,
                       TextSink* sink) {
  const char* name = job.db->DBName;
  sink->take(reinterpret_cast<const uint8_t*>(name), std::strlen(name), false);
  takeAppInfoTexts(job, kind, sink);
  if (kind == DatabaseKind::kDoc) {
    takeDocText(job, sink);
    return;
  }
  if (kind == DatabaseKind::kOther) return;
  for (int j = 0; j < job.db->nRec; ++j) {
    ExportRecord r;
    std::string error;
    if (!fetchExportRecord(job.db, j, &r, &error)) continue;
    if (r.deleted() && !job.settings->includeDeleted) continue;
    takeRecordTexts(kind, r, sink);
  }
}
