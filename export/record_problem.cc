/*
 * Reports a record's problem on stderr, flushing job.out first to keep their order.
 */
#include <cstdio>

#include "export/export_job.h"

void reportRecordProblem(const ExportJob& job, int index, const char* what) {
  std::fflush(job.out);
  std::fprintf(stderr, "quorvex-export: %s: record %d: %s\n", job.displayName,
               index, what);
}
