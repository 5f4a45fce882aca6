// The AppInfo block of a database as the writers need it: its first bytes,
// and the category names of the kinds whose block starts with the category
// part (Memo, Address, ToDo, and Datebook, whose block begins the same way).
#ifndef QUORVEX_EXPORT_APP_INFO_H_
#define QUORVEX_EXPORT_APP_INFO_H_

#include <cstdint>
#include <string>

#include "charset/text_decoder.h"
#include "pdb/palmdb.h"
#include "records/category_block.h"

// Enough for the category part and the Address and Contacts label tables.
constexpr uint32_t kExportAppInfCapacity = 2048;

struct AppInfoBlock {
  bool present;  // the database has a block and its bytes could be read
  uint32_t size;
  uint8_t bytes[kExportAppInfCapacity];
};

// Reads up to kExportAppInfCapacity bytes of the block, no more than the
// block and the file hold.
void readAppInfoBlock(const PalmDb* db, AppInfoBlock* block);

struct CategoryNames {
  bool present;  // the block is there and holds the category part
  uint16_t renamed;
  uint8_t ids[kCategoryCount];
  std::string names[kCategoryCount];  // UTF-8; empty for an unused slot
};

CategoryNames readCategoryNames(const AppInfoBlock& block,
                                const TextDecoder& decoder);

// Whether a block of a kind that has no writer of its own starts with the
// category part: long enough, no name with control bytes, and category 0
// named.
bool startsWithCategoryPart(const AppInfoBlock& block);

// The same, read from the database's AppInfo block.
CategoryNames readCategoryNames(const PalmDb* db, const TextDecoder& decoder);

#endif  // QUORVEX_EXPORT_APP_INFO_H_
