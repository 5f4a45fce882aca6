/*
 * Hands the database to writeJsonDatabase with writeRawFields as its field writer.
 */
#include "export/json_database.h"
#include "export/json_kinds.h"

bool writeOtherJson(const ExportJob& job, std::string* error) {
  return writeJsonDatabase(job, JsonKind{false, nullptr, writeRawFields},
                           error);
}
