/*
 * Writes a memo database as JSON, each record giving one text member from the bytes memoText picks
 * out.
 */
#include "export/json/json_database.h"
#include "export/json/json_kinds.h"
#include "records/memo_record.h"

namespace {

void memoFields(JsonContext& c, const ExportRecord& r) {
  c.text("text", memoText(r.bytes, r.size));
}

}  // namespace

bool writeMemoJson(const ExportJob& job, std::string* error) {
  return writeJsonDatabase(job, JsonKind{true, nullptr, memoFields}, error);
}
