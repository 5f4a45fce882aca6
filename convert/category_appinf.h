#ifndef QUORVEX_CONVERT_CATEGORY_APPINF_H_
#define QUORVEX_CONVERT_CATEGORY_APPINF_H_

#include <cstdint>

// The category part at the start of the Memo and Address AppInfo blocks.
void dumpCategoryAppInf(const uint8_t* appInf);

#endif  // QUORVEX_CONVERT_CATEGORY_APPINF_H_
