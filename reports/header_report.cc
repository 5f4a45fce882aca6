#include "reports/header_report.h"

#include "output/line_format.h"
#include "reports/date_text.h"

namespace {

constexpr LineFormat kFileLine =
    lineFormat("==== PalmDB Header: %s  fileSize: %lu\n");
constexpr LineFormat kNameLine =
    lineFormat("  DBName: '%s' (%s)  flag: 0x%04x  version: 0x%04x\n");
constexpr LineFormat kCreateLine = lineFormat("  createDate: %s");
constexpr LineFormat kModifyLine = lineFormat("  modifyDate: %s");
constexpr LineFormat kBackupLine = lineFormat("  backupDate: %s");
constexpr LineFormat kModificationLine = lineFormat("  modificationNum: %lu\n");
constexpr LineFormat kAppInfLine =
    lineFormat("  appInfOffset: %lu  appInfSize: %lu\n");
constexpr LineFormat kSortInfLine =
    lineFormat("  sortInfOffset: %lu  sortInfSize: %lu\n");
constexpr LineFormat kCodeLine = lineFormat("  type: '%s'  creator: '%s'\n");
constexpr LineFormat kSeedLine =
    lineFormat("  uniqueIdSeed: 0x%08lx  nextRecordListId: 0x%08lx\n");
constexpr LineFormat kCountLine = lineFormat("  nRec: %d\n");

}  // namespace

const char* kindName(const PalmDb* db) {
  return db->isResourceDb ? "ResourceDB" : "PDB";
}

void printFileLine(const PalmDb* db) {
  printLine(kFileLine, {db->path, db->fileSize});
}

void dumpHeader(const PalmDb* db, int /*verbose*/) {
  printFileLine(db);
  printLine(kNameLine, {db->DBName, kindName(db), db->flag, db->version});
  printLine(kCreateLine, {formatDateText(db->createDate).text});
  printLine(kModifyLine, {formatDateText(db->modifyDate).text});
  printLine(kBackupLine, {formatDateText(db->backupDate).text});
  printLine(kModificationLine, {db->modificationNum});
  printLine(kAppInfLine, {db->appInfOffset, db->appInfSize});
  printLine(kSortInfLine, {db->sortInfOffset, db->sortInfSize});
  printLine(kCodeLine, {db->type, db->creator});
  printLine(kSeedLine, {db->uniqueIdSeed, db->nextRecordListId});
  printLine(kCountLine, {db->nRec});
}
