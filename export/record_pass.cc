/*
 * Hands a database's records to a visitor in index order, reading each into one shared static
 * buffer; a record that fails is reported and the pass goes on.
 */
#include "export/record_pass.h"

namespace {

// Palm records are at most 64 KiB.
constexpr uint32_t kExportRecordCapacity = 65536;
uint8_t exportRecordBuffer[kExportRecordCapacity];

}  // namespace

void passRecords(const ExportJob& job, RecordVisitor visit, void* context) {
  for (int j = 0; j < job.db->nRec; ++j) {
    RecInf entry;
    if (getRecInf(job.db, static_cast<int16_t>(j), &entry) != 0) {
      reportRecordProblem(job, j, "no record entry; left out");
      continue;
    }
    const bool deleted = (entry.attr & kDeletedAttr) != 0;
    if (deleted && !job.settings->includeDeleted) continue;
    // Skipped without a report, so visitors never see size 0.
    if (entry.size == 0) continue;
    if (readRecordOf(job.db, &entry, exportRecordBuffer,
                     kExportRecordCapacity) != 0) {
      reportRecordProblem(job, j, "cannot be read; left out");
      continue;
    }
    // Both pointers are good only during this call: the next record reuses the buffer.
    visit(job, PassedRecord{j, &entry, exportRecordBuffer, entry.size},
          context);
  }
}
