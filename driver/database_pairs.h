// The old and the new database of one application in one folder: Palm OS
// 5 handhelds keep AddressDB beside ContactsDB-PAdd, DatebookDB beside
// CalendarDB-PDat, ToDoDB beside TasksDB-PTod and MemoDB beside
// MemosDB-PMem, and either of the two may be the one that holds the data.
// With -v, quorvex-export says for each pair it exported how many records
// each holds.
#ifndef QUORVEX_DRIVER_DATABASE_PAIRS_H_
#define QUORVEX_DRIVER_DATABASE_PAIRS_H_

#include <cstdio>
#include <string>
#include <vector>

#include "pdb/palmdb.h"

class DatabasePairs {
 public:
  // Notes a database that was opened, by its name in its header.
  void note(const PalmDb& db, const std::string& path);
  // One line per pair found in one folder:
  // "PROGRAM: calendar: DatebookDB.pdb holds 196 records, CalendarDB-PDat.pdb
  // holds 3". False when the stream could not take them.
  bool report(const char* program, std::FILE* out) const;

 private:
  struct Noted {
    int application;  // an index into the table of pairs
    bool isNew;
    std::string folder;
    std::string path;
    int live;  // records that are not deleted
    int deleted;
  };
  std::vector<Noted> noted_;
};

#endif  // QUORVEX_DRIVER_DATABASE_PAIRS_H_
