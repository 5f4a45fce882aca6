#include "convert/memo.h"

void convertMemo(const PalmDb*, int, int, int, int) {}
