#include "convert/address.h"

void convertAddress(const PalmDb*, int, int, int) {}
