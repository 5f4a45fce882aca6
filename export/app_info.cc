/*
 * Copies the start of a database's AppInfo block into a fixed buffer and reads category names out
 * of that copy. The name reader and the check for a category part rely on the present flag and
 * size set by the copying step, so it has to run first. One overload does both steps for callers
 * that hold just a database.
 */
#include "export/app_info.h"

#include <memory>

#include "pdb/byte_order.h"

void readAppInfoBlock(const PalmDb* db, AppInfoBlock* block) {
  block->present = false;
  block->size = 0;
  if (db->appInfOffset == 0 || db->appInfOffset >= db->fileSize) return;
  // The offset lies inside the file here, so the subtraction cannot wrap. With 100 bytes left in
  // the file, a block of 3000 is cut to 2048 and then to 100.
  uint32_t n = db->appInfSize;
  if (n > kExportAppInfCapacity) n = kExportAppInfCapacity;
  if (n > db->fileSize - db->appInfOffset) n = db->fileSize - db->appInfOffset;
  if (n == 0 || readAppInf(db, block->bytes, kExportAppInfCapacity,
                           static_cast<int16_t>(n)) != 0) {
    return;
  }
  block->present = true;
  block->size = n;
}

CategoryNames readCategoryNames(const AppInfoBlock& block,
                                const TextDecoder& decoder) {
  CategoryNames c;
  c.present = block.present && block.size >= kCategoryAppInfSize;
  c.renamed = 0;
  for (int i = 0; i < kCategoryCount; ++i) c.ids[i] = 0;
  if (!c.present) return c;
  c.renamed = getBE16(block.bytes + kCategoryAttrOffset);
  for (int i = 0; i < kCategoryCount; ++i) {
    c.ids[i] = block.bytes[kCategoryIdsOffset + i];
    const RecordText name = categorySlotName(block.bytes, block.size, i);
    decoder.appendUtf8(name.bytes, name.length, &c.names[i]);
  }
  return c;
}

bool startsWithCategoryPart(const AppInfoBlock& block) {
  if (!block.present || block.size < kCategoryAppInfSize) return false;
  for (int i = 0; i < kCategoryCount; ++i) {
    const uint8_t* slot =
        block.bytes + kCategoryNamesOffset + kCategoryNameSize * i;
    uint32_t length = 0;
    // A name may fill its slot without a null, so the slot size ends the loop as well.
    while (length < kCategoryNameSize && slot[length] != 0) {
      if (slot[length] < 0x20) return false;
      ++length;
    }
    // Category 0 is always there ("Unfiled" in the handheld's language).
    if (i == 0 && length == 0) return false;
  }
  return true;
}

CategoryNames readCategoryNames(const PalmDb* db, const TextDecoder& decoder) {
  // The block is large; it lives on the heap, not the stack.
  std::unique_ptr<AppInfoBlock> block(new AppInfoBlock);
  readAppInfoBlock(db, block.get());
  return readCategoryNames(*block, decoder);
}
