/*
 * Reads the AppInfo block once into a vector and looks up record category names in it.
 */
#include "export/app_info_block.h"

#include "records/category_block.h"

namespace {

// Larger than any AppInfo block a built-in application writes.
constexpr uint32_t kAppInfoCapacity = 32767;

}  // namespace

AppInfoBlock::AppInfoBlock(const ExportJob& job) {
  // The cap is the largest int16_t, so the cast below keeps the value: a block of 40000 bytes is
  // read as 32767.
  const uint32_t size = job.db->appInfSize < kAppInfoCapacity
                            ? job.db->appInfSize
                            : kAppInfoCapacity;
  if (job.db->appInfOffset == 0 || size == 0) return;
  bytes_.resize(size);
  if (readAppInf(job.db, bytes_.data(), size, static_cast<int16_t>(size)) !=
      0) {
    bytes_.clear();
  }
}

RecordText AppInfoBlock::categoryOf(uint8_t attr) const {
  if (bytes_.empty() || (attr & kCategoryMask) == 0) {
    return RecordText{nullptr, 0};
  }
  return categoryName(bytes_.data(), size(), attr & kCategoryMask);
}
