// Both sets of databases of a Palm OS 5 handheld in one folder: -o DIR
// writes each, and -v says how many records each of a pair holds.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/calendar_records.h"
#include "tests/datebook_records.h"
#include "tests/run_binary.h"
#include "tests/task_records.h"

namespace {

TEST(DatabasePairs, VerboseCountsTheRecordsOfEachPair) {
  Scratch dir;
  PdbFixture datebook = datebookDb();
  datebook.addRecord(DatebookRecord().describe("a").build());
  datebook.addRecord(DatebookRecord().describe("b").build(), 0x80);
  datebook.addRecord(DatebookRecord().describe("c").build());
  PdbFixture calendar = calendarDb();
  CalendarRecord event;
  event.location = "here";
  calendar.addRecord(event.build());
  dir.write("DatebookDB.pdb", datebook);
  dir.write("CalendarDB-PDat.pdb", calendar);
  dir.write("TasksDB-PTod.pdb", tasksDb(CategoryBlock()));  // no ToDoDB
  const std::vector<std::string> databases = {
      "DatebookDB.pdb", "CalendarDB-PDat.pdb", "TasksDB-PTod.pdb"};

  std::vector<std::string> args = {"-v", "-o", "out/"};
  args.insert(args.end(), databases.begin(), databases.end());
  const RunResult r = runExport(dir, args);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  // Each database's character set as it is exported, the pairs after all.
  std::string said;
  for (const std::string& db : databases) {
    said += "quorvex-export: " + db +
            ": character set palm-latin, chosen from its texts (0 Japanese "
            "characters, 0 accented letters in Latin words)\n";
  }
  EXPECT_EQ(r.err, said +
                       "quorvex-export: calendar: DatebookDB.pdb holds 2 "
                       "records (and 1 deleted), CalendarDB-PDat.pdb holds 1 "
                       "record\n"
                       "quorvex-export: 3 of 3 databases exported\n");
  const std::set<std::string> files = filesBelow(dir.path("out"));
  EXPECT_EQ(files,
            (std::set<std::string>{"CalendarDB-PDat.ics", "DatebookDB.ics",
                                   "TasksDB-PTod.ics"}));

  // Without -v nothing is said.
  args = {"-o", "quiet/"};
  args.insert(args.end(), databases.begin(), databases.end());
  EXPECT_EQ(runExport(dir, args).err, "");
}

}  // namespace
