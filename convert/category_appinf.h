// The dump of the category part that the Memo and Address converters print
// ahead of their records.
#ifndef QUORVEX_CONVERT_CATEGORY_APPINF_H_
#define QUORVEX_CONVERT_CATEGORY_APPINF_H_

#include <cstdint>

#include "records/category_block.h"

// What the Memo and Address converters print when they cannot read their
// AppInfo block; it ends without a line feed.
constexpr const char* kAppInfErrorFormat = "%s: error: cannnot read AppInf";

// Prints the attr word, the 16 names, the ids and lastUniqueID of a buffer
// of size bytes (at least kCategoryAppInfSize) in 20 lines.
void dumpCategoryAppInf(const uint8_t* appInf, uint32_t size);

#endif  // QUORVEX_CONVERT_CATEGORY_APPINF_H_
