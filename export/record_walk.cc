#include "export/record_walk.h"

namespace {

uint8_t exportRecordBuffer[kExportRecordCapacity];

bool hasNoData(const RecInf& entry) { return entry.size == 0; }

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
  if (hasNoData(record->entry)) return true;
  if (readRecordOf(db, &record->entry, exportRecordBuffer,
                   kExportRecordCapacity) != 0) {
    const RecInf& e = record->entry;
    const bool inFile =
        e.offset <= db->fileSize && e.size <= db->fileSize - e.offset;
    *error = "record " + std::to_string(index) +
             (inFile ? ": larger than 64 KB, cannot be read"
                     : ": cannot be read, its data lies outside the file");
    return false;
  }
  record->size = record->entry.size;
  return true;
}

bool forEachRecord(const ExportJob& job, const RecordVisitor& visit,
                   std::string* error) {
  const PalmDb* db = job.db;
  for (int j = 0; j < db->nRec; ++j) {
    ExportRecord record;
    if (getRecInf(db, static_cast<int16_t>(j), &record.entry) == 0 &&
        !db->isResourceDb && (record.entry.attr & kDeletedAttr) != 0 &&
        !job.settings->includeDeleted) {
      continue;
    }
    if (!fetchExportRecord(db, j, &record, error)) return false;
    if (!visit(record, error)) return false;
  }
  return true;
}
