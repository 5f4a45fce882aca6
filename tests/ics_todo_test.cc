// ToDo databases as iCalendar: one VTODO per task.
#include <gtest/gtest.h>

#include <string>

#include "tests/calendar_export.h"
#include "tests/datebook_records.h"
#include "tests/todo_records.h"

namespace {

// A task with a due date (kDatebookNoDate for none), the completed bit and
// priority as one byte, a description and a note.
Bytes task(uint16_t due, uint8_t priorityByte, const std::string& description,
           const std::string& note = "") {
  // Bit 0x80 is the completed mark and the low seven bits the priority, so 0x85 builds a completed
  // task of priority 5.
  TodoRecord r;
  r.due = due;
  r.completed = (priorityByte & 0x80) != 0;
  r.priority = priorityByte & 0x7F;
  r.description = description;
  r.note = note;
  return r.build();
}

// Sets no creation time, so the UIDs expected below carry 00000000 where the Datebook tests have
// the creation time in hex. The order of the names matters: a record's category number picks from
// them, 1 giving Business.
PdbFixture todoDbAt(uint32_t modifyTime) {
  CategoryBlock categories;
  categories.names = {"Unfiled", "Business", "Personal"};
  PdbFixture db = todoDb(categories);
  db.modifyTime = modifyTime;
  return db;
}

// The lines after the first DTSTAMP up to the first END:VTODO, so only the first task is seen. The
// 2 steps over the line end.
std::string taskLines(const std::string& out) {
  const size_t from = out.find("DTSTAMP:");
  const size_t body = out.find("\r\n", from) + 2;
  return out.substr(body, out.find("END:VTODO") - body);
}

TEST(IcsTodo, Tasks) {
  // The low bits of attr choose the category and 0x10 makes the record private. Priorities 1, 3
  // and 5 are expected as 1, 5 and 9, spread over iCalendar's wider range.
  const struct {
    Bytes record;
    uint8_t attr;
    std::string lines;
  } cases[] = {
      {task(datebookDate(2001, 2, 28), 0x01, "Pay rent", "by cheque"), 1,
       "DUE;VALUE=DATE:20010228\r\nPRIORITY:1\r\nSTATUS:NEEDS-ACTION\r\n"
       "SUMMARY:Pay rent\r\nDESCRIPTION:by cheque\r\nCATEGORIES:Business\r\n"},
      {task(kDatebookNoDate, 0x80 | 0x05, "Call mum"), 2 | 0x10,
       "PRIORITY:9\r\nSTATUS:COMPLETED\r\nSUMMARY:Call mum\r\n"
       "CATEGORIES:Personal\r\nCLASS:PRIVATE\r\n"},
      {task(kDatebookNoDate, 0x03, "a, b; c"), 0,  // Unfiled: no category
       "PRIORITY:5\r\nSTATUS:NEEDS-ACTION\r\nSUMMARY:a\\, b\\; c\r\n"},
  };
  for (const auto& c : cases) {
    PdbFixture db = todoDbAt(palmTimeOf(2001, 3, 4, 5, 6, 7));
    db.addRecord(c.record, c.attr, 7);
    const CalendarExport e = exportCalendar(db);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.problems, "");
    EXPECT_EQ(taskLines(e.out), c.lines);
    EXPECT_NE(e.out.find("BEGIN:VTODO\r\nUID:palm-todo-00000000-000007@quorvex"
                         "\r\nDTSTAMP:20010304T050607Z\r\n"),
              std::string::npos)
        << e.out;
  }
}

TEST(IcsTodo, ImpossibleValuesAreLeftOut) {
  PdbFixture db = todoDbAt(palmTimeOf(2001, 3, 4, 5, 6, 7));
  // 30 February fits the packed date but is no calendar day, and 0 lies below the lowest priority.
  // Each costs the task only its own line and reports one problem, the due date first.
  db.addRecord(task(datebookDate(2001, 2, 30), 0x00, "x"));
  const CalendarExport e = exportCalendar(db);
  EXPECT_EQ(taskLines(e.out), "STATUS:NEEDS-ACTION\r\nSUMMARY:x\r\n");
  EXPECT_EQ(e.problems,
            "record 0: due date 2001-02-30 is no date; exported without it\n"
            "record 0: priority 0 is not 1 to 5; exported without it\n");
}

TEST(IcsTodo, EmptyDatabaseGivesACalendarWithAComponent) {
  const CalendarExport e = exportCalendar(todoDbAt(0));
  EXPECT_EQ(e.status, 0);
  EXPECT_EQ(e.err, "");
  // With no task to write, the UTC zone serves as the one component a calendar needs.
  EXPECT_NE(e.out.find("\r\nBEGIN:VTIMEZONE\r\nTZID:UTC\r\n"),
            std::string::npos);
  EXPECT_EQ(e.out.find("VTODO"), std::string::npos);
}

TEST(IcsTodo, TasksSharingAUniqueIdGetUidsOfTheirOwn) {
  PdbFixture db = todoDbAt(palmTimeOf(2001, 3, 4, 5, 6, 7));
  db.addRecord(task(kDatebookNoDate, 1, "a"), 0, 0);
  db.addRecord(task(kDatebookNoDate, 1, "b"), 0, 0);
  const std::string out = exportCalendar(db).out;
  EXPECT_NE(out.find("UID:palm-todo-00000000-000000@quorvex\r\n"),
            std::string::npos);
  EXPECT_NE(out.find("UID:palm-todo-00000000-000000-1@quorvex\r\n"),
            std::string::npos);
  // The suffix must come out the same on each export, or a calendar reader would take known tasks
  // for new ones.
  EXPECT_EQ(exportCalendar(db).out, out);
}

}  // namespace
