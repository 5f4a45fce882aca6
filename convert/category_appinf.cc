#include "convert/category_appinf.h"

#include "convert/text_writer.h"
#include "pdb/byte_order.h"
#include "output/error_stream.h"
#include "output/standard_output.h"

namespace {

constexpr const char* kAttrFormat = "  attr: 0x%04x\n";
constexpr const char* kNameFormat = "  category % 3d: ";
constexpr const char* kIdsFirstLine = "  category  ID:";
// The colon stands under the colon of the line above.
constexpr const char* kIdsSecondLine = "              :";
constexpr const char* kIdFormat = " 0x%02x";
constexpr const char* kLastUniqueIdFormat = "  lastUniqueID: 0x%02x\n";
constexpr int kIdsPerLine = 8;

void printIds(const uint8_t* appInf, const char* lead, int first) {
  printOut("%s", lead);
  for (int i = first; i < first + kIdsPerLine; ++i) {
    printOut(kIdFormat, getByte(appInf + kCategoryIdsOffset + i));
  }
  printOut("\n");
}

}  // namespace

void dumpCategoryAppInf(const uint8_t* appInf, uint32_t size) {
  if (size < kCategoryAppInfSize) return;
  printOut(kAttrFormat, getBE16(appInf + kCategoryAttrOffset));
  for (int i = 0; i < kCategoryCount; ++i) {
    printOut(kNameFormat, i);
    writeText(categoryName(appInf, size, i));
    printOut("\n");
  }
  printIds(appInf, kIdsFirstLine, 0);
  printIds(appInf, kIdsSecondLine, kIdsPerLine);
  printOut(kLastUniqueIdFormat, getByte(appInf + kLastUniqueIdOffset));
}
