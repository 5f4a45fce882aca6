#include "convert/doc.h"

void convertDoc(const PalmDb*, int, int) {}
