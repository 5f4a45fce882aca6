/*
 * Shifts between the epochs in wrapping unsigned arithmetic: Palm time 0 becomes -2082844800.
 */
#include "pdb/palm_time.h"

int32_t palmToUnixTime(uint32_t palmTime) {
  return static_cast<int32_t>(palmTime - kPalmEpochOffset);
}

uint32_t unixToPalmTime(int32_t unixTime) {
  return static_cast<uint32_t>(unixTime) + kPalmEpochOffset;
}
