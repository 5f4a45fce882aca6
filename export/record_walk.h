// The walk over a database's records that every writer shares: each entry
// is looked up and its bytes read into one buffer in turn; deleted records
// are passed over unless the settings include them, and records that cannot
// be read are reported, counted and left out.
#ifndef QUORVEX_EXPORT_RECORD_WALK_H_
#define QUORVEX_EXPORT_RECORD_WALK_H_

#include <cstdint>
#include <functional>
#include <string>

#include "export/export_job.h"
#include "pdb/palmdb.h"

// The largest record the walk reads: Palm OS records hold less than 64 KB.
constexpr uint32_t kExportRecordCapacity = 65536;

struct ExportRecord {
  int index;
  RecInf entry;          // attr and uid, or type and id for a resource
  const uint8_t* bytes;  // entry.size bytes, valid until the next record
  uint32_t size;

  bool deleted() const { return (entry.attr & kDeletedAttr) != 0; }
};

// Looks up entry index and reads its bytes; an entry of size 0 is an
// empty record. False, with *error naming the record, when the entry or
// its bytes cannot be read.
bool fetchExportRecord(const PalmDb* db, int index, ExportRecord* record,
                       std::string* error);

// Calls visit for the records from first on, in order. A record that
// cannot be read is reported with reportUnreadableRecords and passed over;
// a record list the file ends inside gives one report for all the entries
// behind its end. False, with *error saying why, when visit returns false
// (and sets *error).
using RecordVisitor =
    std::function<bool(const ExportRecord& record, std::string* error)>;
bool forEachRecord(const ExportJob& job, const RecordVisitor& visit,
                   std::string* error, int first = 0);

#endif  // QUORVEX_EXPORT_RECORD_WALK_H_
