/*
 * Prints the category part of an AppInfo block to standard output. One size check at the top of
 * dumpCategoryAppInf guards the fixed-offset reads after it, including those made in printIds,
 * which has no size of its own to check.
 */
#include "convert/category_appinf.h"

#include "convert/text_writer.h"
#include "output/format_writer.h"
#include "output/line_format.h"
#include "output/standard_output.h"
#include "pdb/byte_order.h"

namespace {

constexpr LineFormat kAttrLine = lineFormat("  attr: 0x%04x\n");
constexpr LineFormat kNameLead = lineFormat("  category % 3d: ");
constexpr const char* kIdsFirstLine = "  category  ID:";
// The colon stands under the colon of the line above.
constexpr const char* kIdsSecondLine = "              :";
constexpr LineFormat kId = lineFormat(" 0x%02x");
constexpr LineFormat kLastUniqueIdLine = lineFormat("  lastUniqueID: 0x%02x\n");
constexpr int kIdsPerLine = 8;

// The lead takes the place of a row number; first picks the ids, so 0 gives 0 to 7 and 8 gives 8
// to 15.
void printIds(const uint8_t* appInf, const char* lead, int first) {
  writeOut(lead);
  for (int i = first; i < first + kIdsPerLine; ++i) {
    printFormat<kId>(getByte(appInf + kCategoryIdsOffset + i));
  }
  writeOutByte('\n');
}

}  // namespace

void dumpCategoryAppInf(const uint8_t* appInf, uint32_t size) {
  // A short buffer prints nothing, not even the attr line.
  if (size < kCategoryAppInfSize) return;
  printFormat<kAttrLine>(getBE16(appInf + kCategoryAttrOffset));
  for (int i = 0; i < kCategoryCount; ++i) {
    printFormat<kNameLead>(i);
    writeText(categoryName(appInf, size, i));
    writeOutByte('\n');
  }
  printIds(appInf, kIdsFirstLine, 0);
  printIds(appInf, kIdsSecondLine, kIdsPerLine);
  printFormat<kLastUniqueIdLine>(getByte(appInf + kLastUniqueIdOffset));
}
