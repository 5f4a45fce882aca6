// The category part at the start of the Memo, Address and ToDo AppInfo
// blocks (offsets from the start of the block):
//
//     0    2  attr word (a bit per renamed category)
//     2  256  16 name slots of 16 bytes; slot i at 2 + 16 * i holds the name
//             of category i, ended by a NUL
//   258   16  one id byte per category
//   274    1  lastUniqueID
//
// The bytes from 275 on belong to the application. A name whose slot holds
// no NUL runs on into the bytes that follow it, up to the next NUL.
#ifndef QUORVEX_RECORDS_CATEGORY_BLOCK_H_
#define QUORVEX_RECORDS_CATEGORY_BLOCK_H_

#include <cstdint>

#include "records/record_cursor.h"

constexpr uint32_t kCategoryAppInfSize = 275;
constexpr int kCategoryCount = 16;
constexpr uint32_t kCategoryAttrOffset = 0;
constexpr uint32_t kCategoryNamesOffset = 2;
constexpr uint32_t kCategoryNameSize = 16;
constexpr uint32_t kCategoryIdsOffset = 258;
constexpr uint32_t kLastUniqueIdOffset = 274;

// The text that starts at offset of an AppInfo buffer of size bytes: to the
// next NUL, or to the buffer's end when there is none. Empty when offset
// lies outside the buffer.
RecordText appInfText(const uint8_t* appInf, uint32_t size, uint32_t offset);

// The name of category (taken modulo 16) in the buffer.
RecordText categoryName(const uint8_t* appInf, uint32_t size, int category);

// The text in the slot of slotSize bytes at offset: to the first NUL in the
// slot, or the whole slot when it holds none; never past the slot or the
// buffer.
RecordText appInfSlotText(const uint8_t* appInf, uint32_t size, uint32_t offset,
                          uint32_t slotSize);

// The name of category (taken modulo 16), read inside its 16-byte slot.
RecordText categorySlotName(const uint8_t* appInf, uint32_t size, int category);

#endif  // QUORVEX_RECORDS_CATEGORY_BLOCK_H_
