/*
 * Walks the record list in index order and prints one line per entry, in the form for resources or
 * for records. The entries come from getRecInf one at a time, and the first that cannot be read
 * ends the walk.
 */
#include "reports/record_list_report.h"

#include "output/error_stream.h"
#include "output/format_writer.h"
#include "output/line_format.h"
#include "reports/header_report.h"
#include "walk/record_walk.h"

namespace {

constexpr LineFormat kNameLine = lineFormat("  DBName: '%s' (%s)\n");
constexpr LineFormat kResourceLine = lineFormat(
    "  RecNo: % 5d  offset: % 8lu  size: % 6lu type: 0x%08lx  id: 0x%04x\n");
constexpr LineFormat kRecordLine = lineFormat(
    "  RecNo: % 5d  offset: % 8lu  size: % 6lu  attr: 0x%02x  uid: 0x%08lx\n");

}  // namespace

void dumpRecInf(const PalmDb* db, int verbose) {
  printFileLine(db);
  printFormat<kNameLine>(textValue(db->DBName), textValue(kindName(db)));
  progressLine(verbose);
  for (int n = 0; n < db->nRec; ++n) {
    progressDot(verbose);
    RecInf rec;
    if (getRecInf(db, static_cast<int16_t>(n), &rec) != 0) {
      printErr(kRecInfErrorFormat, kProgramName, n);
      // Lines already printed stay, and the closing progress mark below still goes out under
      // verbose.
      break;
    }
    if (db->isResourceDb) {
      printFormat<kResourceLine>(n, rec.offset, rec.size, rec.type, rec.id);
    } else {
      printFormat<kRecordLine>(n, rec.offset, rec.size, rec.attr, rec.uid);
    }
  }
  progressLine(verbose);
}
