// The walk over a database's records that every writer shares: each entry
// is looked up and its bytes read into one buffer in turn; deleted records
// are passed over unless the settings include them.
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

// Calls visit for the records in order. False, with *error saying why,
// when a record cannot be read or visit returns false (and sets *error).
using RecordVisitor =
    std::function<bool(const ExportRecord& record, std::string* error)>;
bool forEachRecord(const ExportJob& job, const RecordVisitor& visit,
                   std::string* error);

#endif  // QUORVEX_EXPORT_RECORD_WALK_H_
