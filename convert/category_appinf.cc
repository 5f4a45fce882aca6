#include "convert/category_appinf.h"

void dumpCategoryAppInf(const uint8_t*) {}
