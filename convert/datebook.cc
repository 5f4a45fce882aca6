#include "convert/datebook.h"

void convertDatebook(const PalmDb*, int, int, const char*, const char*) {}
