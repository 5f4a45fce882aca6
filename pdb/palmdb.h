// The Palm database reader: the one open database, its header, its record
// list and the reads of record data and of the AppInfo and SortInfo blocks.
//
// File layout (all numbers big-endian, Palm times in seconds since
// 1904-01-01 00:00:00):
//
//   offset size  header field
//        0   32  database name, NUL padded (may use all 32 bytes)
//       32    2  attributes; bit 0 set marks a resource database
//       34    2  version
//       36    4  creation time
//       40    4  modification time
//       44    4  last backup time
//       48    4  modification number
//       52    4  AppInfo offset, 0 = none
//       56    4  SortInfo offset, 0 = none
//       60    4  type, four characters
//       64    4  creator, four characters
//       68    4  unique-id seed
//       72    4  next record list id; a chained list (not 0) is refused
//       76    2  number of entries, signed; negative is refused
//       78       the record list: entry n at 78 + n * entrySize
//
//   record entry (8 bytes):    0 data offset (4), 4 attributes (1),
//                              5 unique id (3)
//   resource entry (10 bytes): 0 type (4), 4 id (2), 6 data offset (4)
//
// The file stores no sizes. An entry's size is the distance from its offset
// to the next entry's offset; the last entry runs to the end of the file.
// The AppInfo block runs to the SortInfo block if there is one, else to the
// first entry's data, else to the end of the file; the SortInfo block runs
// to the first entry's data or to the end of the file. All differences are
// taken in unsigned 32-bit arithmetic: offsets that do not ascend give sizes
// that wrap around, and the reads that use them fail.
//
// Opening caches the first 1024 entries with their sizes; entries past them
// are read from the file when looked up, 1024 at a time. The reader prints
// nothing: every failure is reported by its result.
#ifndef QUORVEX_PDB_PALMDB_H_
#define QUORVEX_PDB_PALMDB_H_

#include <cstdint>
#include <cstdio>

#include "pdb/byte_order.h"
#include "pdb/palm_time.h"

constexpr uint32_t kHeaderSize = 78;
constexpr uint32_t kRecordEntrySize = 8;
constexpr uint32_t kResourceEntrySize = 10;
constexpr int kRecInfCacheSize = 1024;
// The most bytes of a record recordBytesOf hands out: more than the record
// buffer holds, which is all a converter takes.
constexpr uint32_t kRecordRunSize = 8 * 1024;
constexpr int kDBNameSize = 32;
constexpr int kCodeSize = 4;
// Paths longer than the usual 255 characters are kept whole; one that does
// not fit here cannot be opened.
constexpr int kPathCapacity = 4096;

constexpr uint16_t kResourceDbFlag = 0x0001;
constexpr uint8_t kDeletedAttr = 0x80;
constexpr uint8_t kCategoryMask = 0x0F;

// One record-list entry. Only the fields of the entry's own kind carry
// meaning: type and id for resources, attr and uid for records.
struct RecInf {
  uint32_t offset;
  uint32_t size;
  uint32_t type;
  uint16_t id;
  uint8_t attr;
  uint32_t uid;
};

struct PalmDb {
  char path[kPathCapacity];
  FILE* file;
  uint32_t fileSize;
  char DBName[kDBNameSize + 1];
  uint16_t flag;
  uint16_t version;
  int32_t createDate;
  int32_t modifyDate;
  int32_t backupDate;
  uint32_t modificationNum;
  uint32_t appInfOffset;
  uint32_t appInfSize;
  uint32_t sortInfOffset;
  uint32_t sortInfSize;
  char type[kCodeSize + 1];
  char creator[kCodeSize + 1];
  uint32_t uniqueIdSeed;
  uint32_t nextRecordListId;
  int16_t nRec;
  RecInf recInfCache[kRecInfCacheSize];
  int16_t isResourceDb;
  int16_t entrySize;
  // Set by openPalmDbSalvaging alone: the file ends inside its first 1025
  // entries, of which the first wholeEntries are whole.
  bool recordListCut;
  int16_t wholeEntries;
};

// Opens and checks the database at path. Returns the one static PalmDb, or
// nullptr when the file cannot be opened, is shorter than its header, has a
// chained or negative record list, or ends inside its first 1025 entries.
PalmDb* openPalmDb(const char* path);

// The same, except that a record list the file ends inside is accepted:
// the whole entries are kept, the last of them runs to the end of the
// file, and the lookup of any entry behind them fails.
PalmDb* openPalmDbSalvaging(const char* path);

// Closes the file; returns 0, or -1 when db is nullptr. Closing twice is
// harmless.
int closePalmDb(PalmDb* db);

// The lookups return 0 on success and -1 on failure, and fail on a closed
// database.

// Fills rec with entry n, its size included.
int getRecInf(const PalmDb* db, int16_t n, RecInf* rec);

// Reads the data of entry n into buffer. A record of size 0, one that runs
// past the end of the file, or one larger than capacity is not read.
int readRecord(const PalmDb* db, int16_t n, uint8_t* buffer, uint32_t capacity);
// The same for an entry already looked up with getRecInf.
int readRecordOf(const PalmDb* db, const RecInf* rec, uint8_t* buffer,
                 uint32_t capacity);
// The same without a copy: the bytes of the entry as they lie in the
// reader's own buffer, valid until the next lookup or read; nullptr where
// readRecordOf would fail, and for a record of more than kRecordRunSize
// bytes.
const uint8_t* recordBytesOf(const PalmDb* db, const RecInf* rec,
                             uint32_t capacity);

// Reads the first n bytes from the AppInfo (SortInfo) offset on; n is not
// compared with the block's size, so bytes behind a short block are read
// too. Fails when there is no block, when n <= 0 or n > capacity, or when the
// file holds fewer than n bytes there.
int readAppInf(const PalmDb* db, uint8_t* buffer, uint32_t capacity, int16_t n);
int readSortInf(const PalmDb* db, uint8_t* buffer, uint32_t capacity,
                int16_t n);

// Reads the n bytes of the file from offset on, whatever they belong to.
// Fails when the file holds fewer than n bytes there.
int readFileBytes(const PalmDb* db, uint32_t offset, uint8_t* buffer,
                  uint32_t n);

#endif  // QUORVEX_PDB_PALMDB_H_
