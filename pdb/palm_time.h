// Palm times count unsigned seconds from 1904-01-01 00:00:00; the program
// holds them as seconds from 1970-01-01, taken modulo 2^32.
#ifndef QUORVEX_PDB_PALM_TIME_H_
#define QUORVEX_PDB_PALM_TIME_H_

#include <cstdint>

// Seconds from 1904-01-01 to 1970-01-01.
constexpr uint32_t kPalmEpochOffset = 2082844800u;

int32_t palmToUnixTime(uint32_t palmTime);
uint32_t unixToPalmTime(int32_t unixTime);

#endif  // QUORVEX_PDB_PALM_TIME_H_
