#include "reports/record_list_report.h"

#include "reports/header_report.h"
#include "reports/output.h"

namespace {

constexpr const char* kNameLine = "  DBName: '%s' (%s)\n";
// "% 8lu" and "% 6lu": the blank-flagged numbers come from spacedUnsigned.
constexpr const char* kResourceLine =
    "  RecNo: % 5d  offset: %s  size: %s type: 0x%08lx  id: 0x%04x\n";
constexpr const char* kRecordLine =
    "  RecNo: % 5d  offset: %s  size: %s  attr: 0x%02x  uid: 0x%08lx\n";
constexpr int kOffsetWidth = 8;
constexpr int kSizeWidth = 6;

}  // namespace

void dumpRecInf(const PalmDb* db, int verbose) {
  printFileLine(db);
  printOut(kNameLine, db->DBName, kindName(db));
  progressLine(verbose);
  for (int n = 0; n < db->nRec; ++n) {
    progressDot(verbose);
    RecInf rec;
    if (getRecInf(db, static_cast<int16_t>(n), &rec) != 0) {
      printErr(kRecInfErrorFormat, kProgramName, n);
      break;
    }
    const SpacedNumber offset = spacedUnsigned(rec.offset, kOffsetWidth);
    const SpacedNumber size = spacedUnsigned(rec.size, kSizeWidth);
    if (db->isResourceDb) {
      printOut(kResourceLine, n, offset.text, size.text,
               static_cast<unsigned long>(rec.type), rec.id);
    } else {
      printOut(kRecordLine, n, offset.text, size.text, rec.attr,
               static_cast<unsigned long>(rec.uid));
    }
  }
  progressLine(verbose);
}
