#ifndef QUORVEX_CONVERT_ADDRESS_H_
#define QUORVEX_CONVERT_ADDRESS_H_

#include "pdb/palmdb.h"

// Address databases (DATA/addr): one line of 25 quoted columns per record,
// with category names and phone labels from the AppInfo block.
void convertAddress(const PalmDb* db, int verbose, int markDeleted,
                    int showAppInf);

// Zeroes the AppInfo buffer, as at program start, for a process that
// converts more than one database.
void resetAddressState();

#endif  // QUORVEX_CONVERT_ADDRESS_H_
