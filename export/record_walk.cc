#include "export/record_walk.h"

namespace {

uint8_t exportRecordBuffer[kExportRecordCapacity];

bool hasNoData(const RecInf& entry) { return entry.size == 0; }

// Why the bytes of a looked-up entry cannot be read.
std::string unreadableData(const PalmDb* db, const RecInf& e) {
  const bool inFile =
      e.offset <= db->fileSize && e.size <= db->fileSize - e.offset;
  return inFile ? "larger than 64 KB, cannot be read; left out"
                : "its data lies outside the file (cut short?); left out";
}

// An empty record is whole where its offset lies in the file; one behind
// the end of a file cut short is damage like any other.
bool readData(const PalmDb* db, ExportRecord* record) {
  if (hasNoData(record->entry)) return record->entry.offset <= db->fileSize;
  if (readRecordOf(db, &record->entry, exportRecordBuffer,
                   kExportRecordCapacity) != 0) {
    return false;
  }
  record->size = record->entry.size;
  return true;
}

}  // namespace

bool fetchExportRecord(const PalmDb* db, int index, ExportRecord* record,
                       std::string* error) {
  record->index = index;
  record->bytes = exportRecordBuffer;
  record->size = 0;
  if (getRecInf(db, static_cast<int16_t>(index), &record->entry) != 0) {
    *error = "record " + std::to_string(index) + ": cannot read its entry";
    return false;
  }
  if (!readData(db, record)) {
    *error = "record " + std::to_string(index) + ": " +
             unreadableData(db, record->entry);
    return false;
  }
  return true;
}

bool forEachRecord(const ExportJob& job, const RecordVisitor& visit,
                   std::string* error, int first) {
  const PalmDb* db = job.db;
  for (int j = first; j < db->nRec; ++j) {
    ExportRecord record;
    record.index = j;
    record.bytes = exportRecordBuffer;
    record.size = 0;
    if (getRecInf(db, static_cast<int16_t>(j), &record.entry) != 0) {
      // Every later entry lies behind it as well.
      reportUnreadableRecords(
          job, j, db->nRec - 1,
          j == db->nRec - 1
              ? "the record list is cut short before its entry; left out"
              : "the record list is cut short before their entries; left out");
      return true;
    }
    if (!db->isResourceDb && record.deleted() &&
        !job.settings->includeDeleted) {
      continue;
    }
    if (!readData(db, &record)) {
      reportUnreadableRecords(job, j, j, unreadableData(db, record.entry));
      continue;
    }
    if (!visit(record, error)) return false;
  }
  return true;
}
