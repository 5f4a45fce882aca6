#include "convert/memo.h"

#include <cstring>

#include "convert/category_appinf.h"
#include "convert/text_writer.h"
#include "output/error_stream.h"
#include "output/format_writer.h"
#include "output/line_format.h"
#include "output/standard_output.h"
#include "records/memo_record.h"
#include "walk/record_buffer.h"
#include "walk/record_walk.h"

namespace {

// The category part and the three bytes after it, read but not shown.
constexpr uint32_t kMemoAppInfSize = 278;
uint8_t memoAppInf[kMemoAppInfSize];

constexpr const char* kAppInfTitle =
    "==== Memo AppInf ====================================\n";
constexpr LineFormat kSeparatorLine =
    lineFormat("==== Memo ======== RecNo: % 5d  CategoryNo: % 2d ====\n");
constexpr const char* kDeletedLine = "__DELETED__\n";

// False when the block cannot be read; the caller then converts nothing.
bool showCategories(const PalmDb* db) {
  writeOut(kAppInfTitle);
  if (readAppInf(db, memoAppInf, sizeof memoAppInf,
                 static_cast<int16_t>(kMemoAppInfSize)) != 0) {
    printErr(kAppInfErrorFormat, kProgramName);
    return false;
  }
  dumpCategoryAppInf(memoAppInf, sizeof memoAppInf);
  return true;
}

}  // namespace

void resetMemoState() { memset(memoAppInf, 0, sizeof memoAppInf); }

void convertMemo(const PalmDb* db, int verbose, int markDeleted, int showAppInf,
                 int separator) {
  if (showAppInf && db->appInfOffset != 0 && !showCategories(db)) return;
  progressLine(verbose);
  for (int j = 0; j < db->nRec; ++j) {
    progressDot(verbose);
    RecInf rec;
    if (!fetchRecord(db, j, &rec)) break;
    if (separator) printFormat<kSeparatorLine>(j, rec.attr & kCategoryMask);
    if (markDeleted && (rec.attr & kDeletedAttr) != 0) {
      writeOut(kDeletedLine);
    }
    // Never in what an earlier record left in the buffer.
    writeText(memoText(recordBuffer, rec.size));
    writeOutByte('\n');
  }
  progressLine(verbose);
}
