#include "reports/header_report.h"

#include "reports/date_text.h"
#include "reports/output.h"

namespace {

constexpr const char* kFileLine = "==== PalmDB Header: %s  fileSize: %lu\n";
constexpr const char* kNameLine =
    "  DBName: '%s' (%s)  flag: 0x%04x  version: 0x%04x\n";
constexpr const char* kCreateLine = "  createDate: %s";
constexpr const char* kModifyLine = "  modifyDate: %s";
constexpr const char* kBackupLine = "  backupDate: %s";
constexpr const char* kModificationLine = "  modificationNum: %lu\n";
constexpr const char* kAppInfLine = "  appInfOffset: %lu  appInfSize: %lu\n";
constexpr const char* kSortInfLine =
    "  sortInfOffset: %lu  sortInfSize: %lu\n";
constexpr const char* kCodeLine = "  type: '%s'  creator: '%s'\n";
constexpr const char* kSeedLine =
    "  uniqueIdSeed: 0x%08lx  nextRecordListId: 0x%08lx\n";
constexpr const char* kCountLine = "  nRec: %d\n";

unsigned long ul(uint32_t v) { return static_cast<unsigned long>(v); }

}  // namespace

const char* kindName(const PalmDb* db) {
  return db->isResourceDb ? "ResourceDB" : "PDB";
}

void printFileLine(const PalmDb* db) {
  printOut(kFileLine, db->path, ul(db->fileSize));
}

void dumpHeader(const PalmDb* db, int /*verbose*/) {
  printFileLine(db);
  printOut(kNameLine, db->DBName, kindName(db), db->flag, db->version);
  printOut(kCreateLine, formatDateText(db->createDate).text);
  printOut(kModifyLine, formatDateText(db->modifyDate).text);
  printOut(kBackupLine, formatDateText(db->backupDate).text);
  printOut(kModificationLine, ul(db->modificationNum));
  printOut(kAppInfLine, ul(db->appInfOffset), ul(db->appInfSize));
  printOut(kSortInfLine, ul(db->sortInfOffset), ul(db->sortInfSize));
  printOut(kCodeLine, db->type, db->creator);
  printOut(kSeedLine, ul(db->uniqueIdSeed), ul(db->nextRecordListId));
  printOut(kCountLine, db->nRec);
}
