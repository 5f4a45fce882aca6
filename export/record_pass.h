// Walks the records a writer exports: every record in order, deleted ones
// only when the settings include them.
#ifndef QUORVEX_EXPORT_RECORD_PASS_H_
#define QUORVEX_EXPORT_RECORD_PASS_H_

#include <cstdint>

#include "export/export_job.h"

struct PassedRecord {
  int index;
  const RecInf* entry;
  const uint8_t* bytes;
  uint32_t size;
  bool deleted() const { return (entry->attr & kDeletedAttr) != 0; }
};

using RecordVisitor = void (*)(const ExportJob& job, const PassedRecord& record,
                               void* context);

// A record that cannot be read is reported and left out.
void passRecords(const ExportJob& job, RecordVisitor visit, void* context);

#endif  // QUORVEX_EXPORT_RECORD_PASS_H_
