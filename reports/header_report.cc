/*
 * Prints the header report as a fixed run of lines, each made from a line format built at compile
 * time and the fields of the open database. The file line and the kind name are functions of their
 * own because the record list report opens with them too.
 */
#include "reports/header_report.h"

#include "output/format_writer.h"
#include "output/line_format.h"
#include "reports/date_text.h"

namespace {

// These are template arguments of printFormat, so they have to stay constexpr.
constexpr LineFormat kFileLine =
    lineFormat("==== PalmDB Header: %s  fileSize: %lu\n");
constexpr LineFormat kNameLine =
    lineFormat("  DBName: '%s' (%s)  flag: 0x%04x  version: 0x%04x\n");
// The three date formats have no line feed of their own: the date text brings it, even as "0\n"
// for a time never set.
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
  printFormat<kFileLine>(textValue(db->path), db->fileSize);
}

void dumpHeader(const PalmDb* db, int /*verbose*/) {
  printFileLine(db);
  printFormat<kNameLine>(textValue(db->DBName), textValue(kindName(db)),
                         db->flag, db->version);
  // The DateText is a temporary that lives until the end of this statement, so its text may be
  // used within the call but no pointer to it may be kept.
  printFormat<kCreateLine>(textValue(formatDateText(db->createDate).text));
  printFormat<kModifyLine>(textValue(formatDateText(db->modifyDate).text));
  printFormat<kBackupLine>(textValue(formatDateText(db->backupDate).text));
  printFormat<kModificationLine>(db->modificationNum);
  printFormat<kAppInfLine>(db->appInfOffset, db->appInfSize);
  printFormat<kSortInfLine>(db->sortInfOffset, db->sortInfSize);
  printFormat<kCodeLine>(textValue(db->type), textValue(db->creator));
  printFormat<kSeedLine>(db->uniqueIdSeed, db->nextRecordListId);
  printFormat<kCountLine>(db->nRec);
}
