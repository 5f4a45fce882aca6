/*
 * Counts the live and deleted records of databases whose header name stands in a fixed table, then
 * prints one line for each old and new database of one application found in the same folder. note
 * appends to noted_ and report only reads it, so a pair shows only once both its databases are
 * noted. The order of noting does not decide whether it is found.
 */
#include "driver/database_pairs.h"

#include <cstring>

namespace {

struct Pair {
  const char* application;
  const char* oldName;
  const char* newName;
};

const Pair kPairs[] = {
    {"address book", "AddressDB", "ContactsDB-PAdd"},
    {"calendar", "DatebookDB", "CalendarDB-PDat"},
    {"tasks", "ToDoDB", "TasksDB-PTod"},
    {"memos", "MemoDB", "MemosDB-PMem"},
};

// Either slash splits on every platform: "db/MemoDB.pdb" gives "db", and a bare name the empty
// string.
std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string recordsText(int live, int deleted) {
  std::string text =
      std::to_string(live) + (live == 1 ? " record" : " records");
  if (deleted > 0) text += " (and " + std::to_string(deleted) + " deleted)";
  return text;
}

}  // namespace

void DatabasePairs::note(const PalmDb& db, const std::string& path) {
  for (size_t i = 0; i < sizeof kPairs / sizeof kPairs[0]; ++i) {
    const bool isOld = std::strcmp(db.DBName, kPairs[i].oldName) == 0;
    const bool isNew = std::strcmp(db.DBName, kPairs[i].newName) == 0;
    if (!isOld && !isNew) continue;
    Noted n{static_cast<int>(i), isNew, folderOf(path), path, 0, 0};
    for (int16_t r = 0; r < db.nRec; ++r) {
      RecInf entry;
      // An entry that cannot be read counts as neither live nor deleted.
      if (getRecInf(&db, r, &entry) != 0) continue;
      if (entry.attr & kDeletedAttr) {
        ++n.deleted;
      } else {
        ++n.live;
      }
    }
    noted_.push_back(n);
    return;
  }
}

bool DatabasePairs::report(const char* program, std::FILE* out) const {
  bool ok = true;
  for (const Noted& older : noted_) {
    if (older.isNew) continue;
    for (const Noted& newer : noted_) {
      if (!newer.isNew || newer.application != older.application ||
          newer.folder != older.folder) {
        continue;
      }
      // The print stands before ok in the &&, so later pairs are still written after a failure.
      ok = std::fprintf(out, "%s: %s: %s holds %s, %s holds %s\n", program,
                        kPairs[older.application].application,
                        older.path.c_str(),
                        recordsText(older.live, older.deleted).c_str(),
                        newer.path.c_str(),
                        recordsText(newer.live, newer.deleted).c_str()) > 0 &&
           ok;
    }
  }
  return ok;
}
