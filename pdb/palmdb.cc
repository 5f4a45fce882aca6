#include "pdb/palmdb.h"

#include <cstring>

#include "pdb/file_open.h"

namespace {

// Header field offsets.
constexpr int kNameOffset = 0;
constexpr int kFlagOffset = 32;
constexpr int kVersionOffset = 34;
constexpr int kCreateDateOffset = 36;
constexpr int kModifyDateOffset = 40;
constexpr int kBackupDateOffset = 44;
constexpr int kModificationNumOffset = 48;
constexpr int kAppInfOffsetOffset = 52;
constexpr int kSortInfOffsetOffset = 56;
constexpr int kTypeOffset = 60;
constexpr int kCreatorOffset = 64;
constexpr int kUniqueIdSeedOffset = 68;
constexpr int kNextRecordListIdOffset = 72;
constexpr int kNRecOffset = 76;

// Record entry field offsets.
constexpr int kRecordDataOffset = 0;
constexpr int kRecordAttrOffset = 4;
constexpr int kRecordUidOffset = 5;

// Resource entry field offsets.
constexpr int kResourceTypeOffset = 0;
constexpr int kResourceIdOffset = 4;
constexpr int kResourceDataOffset = 6;

// A 64-bit constant: where long has 32 bits, 0xFFFFFFFFL would not fit it.
constexpr int64_t kLargestFileSize = 0xFFFFFFFF;

// Taken as a 64-bit size, so that where long has 32 bits (WebAssembly) the
// test still reads as written rather than as always true.
bool isReadableFileSize(int64_t size) {
  return size >= 0 && size <= kLargestFileSize;
}

PalmDb theDb;

// The file is read through a buffer of its own, so a walk over records that
// lie one after another costs one read call per buffer.
constexpr size_t kStreamBufferSize = 64 * 1024;
char streamBuffer[kStreamBufferSize];

// Where the stream stands after the last whole read, so that a read which
// continues the previous one needs no seek.
bool positionKnown = false;
uint32_t streamPosition = 0;

// Entries past the cache are read from the file a window at a time, so a
// walk reads the record list once rather than two entries per record.
constexpr uint32_t kEntryWindowSize = 1024;
uint8_t entryWindow[kEntryWindowSize * kResourceEntrySize];
uint32_t windowFirst = 0;
uint32_t windowCount = 0;

// Records lie one after another, so a walk finds them a run at a time: a
// record the run does not hold starts a new one. When the record begins in
// the run and the stream stands at the run's end, its first bytes move to
// the front and the run goes on from there without a seek; otherwise the new
// run starts at the multiple of the stream's buffer size just before it.
// Either way the run reads whole multiples of the stream's buffer from such
// a multiple on, which stdio hands straight through rather than copying them
// through its own buffer, and a seek there costs stdio no read ahead.
// Room for one read of the stream's buffer behind what is left of a record.
constexpr uint32_t kRecordRunCapacity = kStreamBufferSize + kRecordRunSize;
uint8_t recordRun[kRecordRunCapacity];
uint32_t runStart = 0;
uint32_t runLength = 0;

bool seekTo(FILE* file, uint32_t position) {
  if (positionKnown && streamPosition == position) return true;
  positionKnown = fseek(file, static_cast<long>(position), SEEK_SET) == 0;
  streamPosition = position;
  return positionKnown;
}

bool readBlock(FILE* file, void* buffer, uint32_t n) {
  const bool whole = fread(buffer, 1, n, file) == n;
  if (whole) {
    streamPosition += n;
  } else {
    positionKnown = false;
  }
  return whole;
}

void forgetStream() {
  positionKnown = false;
  windowCount = 0;
  runLength = 0;
}

bool runHolds(uint32_t offset, uint32_t size) {
  if (offset < runStart || offset - runStart > runLength) return false;
  return size <= runLength - (offset - runStart);
}

// The run keeps from offset on what it holds of it, or starts afresh at or
// just before offset, then takes as much of the file that follows as fits,
// in whole multiples of the stream's buffer where that still takes in the
// record of size bytes at offset. A file cut short, or one that cannot be
// read there, gives a shorter run.
void fillRun(const PalmDb* db, uint32_t offset, uint32_t size) {
  const uint32_t runEnd = runStart + runLength;
  if (offset >= runStart && offset < runEnd && positionKnown &&
      streamPosition == runEnd) {
    runLength = runEnd - offset;
    memmove(recordRun, recordRun + (offset - runStart), runLength);
    runStart = offset;
  } else {
    runStart = offset - offset % kStreamBufferSize;
    runLength = 0;
  }
  const uint32_t from = runStart + runLength;
  if (from >= db->fileSize || !seekTo(db->file, from)) return;
  const uint32_t left = db->fileSize - from;
  uint32_t n = kRecordRunCapacity - runLength;
  if (left < n) n = left;
  const uint32_t whole = n - n % kStreamBufferSize;
  if (runStart + runLength + whole >= offset + size) n = whole;
  const size_t got = fread(recordRun + runLength, 1, n, db->file);
  if (got == n) {
    streamPosition += n;
  } else {
    positionKnown = false;
  }
  runLength += static_cast<uint32_t>(got);
}

uint32_t entryPosition(const PalmDb* db, uint32_t n) {
  return kHeaderSize + n * static_cast<uint32_t>(db->entrySize);
}

uint32_t entryDataOffset(const PalmDb* db, const uint8_t* entry) {
  return getBE32(entry +
                 (db->isResourceDb ? kResourceDataOffset : kRecordDataOffset));
}

void decodeEntry(const PalmDb* db, const uint8_t* entry, RecInf* rec) {
  rec->offset = entryDataOffset(db, entry);
  if (db->isResourceDb) {
    rec->type = getBE32(entry + kResourceTypeOffset);
    rec->id = getBE16(entry + kResourceIdOffset);
  } else {
    rec->attr = getByte(entry + kRecordAttrOffset);
    rec->uid = getBE24(entry + kRecordUidOffset);
  }
}

void decodeHeader(const uint8_t* h, PalmDb* db) {
  memcpy(db->DBName, h + kNameOffset, kDBNameSize);
  db->flag = getBE16(h + kFlagOffset);
  db->version = getBE16(h + kVersionOffset);
  db->createDate = palmToUnixTime(getBE32(h + kCreateDateOffset));
  db->modifyDate = palmToUnixTime(getBE32(h + kModifyDateOffset));
  db->backupDate = palmToUnixTime(getBE32(h + kBackupDateOffset));
  db->modificationNum = getBE32(h + kModificationNumOffset);
  db->appInfOffset = getBE32(h + kAppInfOffsetOffset);
  db->sortInfOffset = getBE32(h + kSortInfOffsetOffset);
  memcpy(db->type, h + kTypeOffset, kCodeSize);
  memcpy(db->creator, h + kCreatorOffset, kCodeSize);
  db->uniqueIdSeed = getBE32(h + kUniqueIdSeedOffset);
  db->nextRecordListId = getBE32(h + kNextRecordListIdOffset);
  db->nRec = static_cast<int16_t>(getBE16(h + kNRecOffset));
}

// Reads the first min(nRec, 1025) entries; the 1025th only gives entry 1023
// its size and is not kept. With keepCut, a list the file ends inside keeps
// its whole entries, the last of them running to the end of the file.
bool cacheRecordList(PalmDb* db, bool keepCut) {
  uint8_t entry[kResourceEntrySize];
  for (int i = 0; i < db->nRec && i <= kRecInfCacheSize; ++i) {
    if (!readBlock(db->file, entry, db->entrySize)) {
      if (!keepCut) return false;
      db->recordListCut = true;
      db->wholeEntries = static_cast<int16_t>(i);
      if (i > 0) {
        RecInf& last = db->recInfCache[i - 1];
        last.size = db->fileSize - last.offset;
      }
      return true;
    }
    RecInf rec = {};
    decodeEntry(db, entry, &rec);
    if (i > 0) {
      RecInf& previous = db->recInfCache[i - 1];
      previous.size = rec.offset - previous.offset;
    }
    if (i == db->nRec - 1) rec.size = db->fileSize - rec.offset;
    if (i == kRecInfCacheSize) break;
    db->recInfCache[i] = rec;
  }
  return true;
}

void sizeInfoBlocks(PalmDb* db) {
  const bool noEntry =
      db->nRec == 0 || (db->recordListCut && db->wholeEntries == 0);
  const uint32_t firstData = noEntry ? db->fileSize : db->recInfCache[0].offset;
  if (db->appInfOffset != 0) {
    db->appInfSize = (db->sortInfOffset != 0 ? db->sortInfOffset : firstData) -
                     db->appInfOffset;
  }
  if (db->sortInfOffset != 0) db->sortInfSize = firstData - db->sortInfOffset;
}

PalmDb* failOpen(PalmDb* db) {
  if (db->file != nullptr) fclose(db->file);
  db->file = nullptr;
  return nullptr;
}

bool isOpen(const PalmDb* db) { return db != nullptr && db->file != nullptr; }

bool windowHolds(uint32_t first, uint32_t count) {
  return first >= windowFirst && first + count <= windowFirst + windowCount;
}

// Reads as many entries from entry first on as the window and the record
// list hold; a file cut short gives a shorter window.
void fillWindow(const PalmDb* db, uint32_t first) {
  const uint32_t entrySize = static_cast<uint32_t>(db->entrySize);
  uint32_t count = static_cast<uint32_t>(db->nRec) - first;
  if (count > kEntryWindowSize) count = kEntryWindowSize;
  windowFirst = first;
  windowCount = 0;
  if (!seekTo(db->file, entryPosition(db, first))) return;
  const size_t got = fread(entryWindow, entrySize, count, db->file);
  positionKnown = false;
  windowCount = static_cast<uint32_t>(got);
}

int readBlockAt(const PalmDb* db, uint32_t offset, uint8_t* buffer,
                uint32_t capacity, int16_t n) {
  if (!isOpen(db) || n <= 0 || static_cast<uint32_t>(n) > capacity) return -1;
  if (!seekTo(db->file, offset)) return -1;
  return readBlock(db->file, buffer, static_cast<uint32_t>(n)) ? 0 : -1;
}

PalmDb* openDb(const char* path, bool keepCutList) {
  PalmDb* db = &theDb;
  if (db->file != nullptr) fclose(db->file);
  memset(db, 0, sizeof *db);
  forgetStream();
  if (strlen(path) >= sizeof db->path) return nullptr;
  strcpy(db->path, path);

  db->file = openForReading(path);
  if (db->file == nullptr) return nullptr;
  setvbuf(db->file, streamBuffer, _IOFBF, sizeof streamBuffer);
  if (fseek(db->file, 0, SEEK_END) != 0) return failOpen(db);
  const long end = ftell(db->file);
  if (!isReadableFileSize(end)) return failOpen(db);
  db->fileSize = static_cast<uint32_t>(end);
  if (!seekTo(db->file, 0)) return failOpen(db);

  uint8_t header[kHeaderSize];
  if (!readBlock(db->file, header, kHeaderSize)) return failOpen(db);
  decodeHeader(header, db);
  if (db->nextRecordListId != 0 || db->nRec < 0) return failOpen(db);

  db->isResourceDb = (db->flag & kResourceDbFlag) ? 1 : 0;
  db->entrySize = static_cast<int16_t>(db->isResourceDb ? kResourceEntrySize
                                                        : kRecordEntrySize);
  if (!cacheRecordList(db, keepCutList)) return failOpen(db);
  sizeInfoBlocks(db);
  return db;
}

}  // namespace

PalmDb* openPalmDb(const char* path) { return openDb(path, false); }

PalmDb* openPalmDbSalvaging(const char* path) { return openDb(path, true); }

int closePalmDb(PalmDb* db) {
  if (db == nullptr) return -1;
  if (db->file != nullptr) fclose(db->file);
  db->file = nullptr;
  forgetStream();
  return 0;
}

int getRecInf(const PalmDb* db, int16_t n, RecInf* rec) {
  if (!isOpen(db) || n < 0 || n >= db->nRec) return -1;
  if (db->recordListCut && n >= db->wholeEntries) return -1;
  if (n < kRecInfCacheSize) {
    *rec = db->recInfCache[n];
    return 0;
  }
  // Entry n and, unless it is the last, entry n + 1 that gives its size.
  const bool last = n == db->nRec - 1;
  const uint32_t first = static_cast<uint32_t>(n);
  const uint32_t needed = last ? 1 : 2;
  if (!windowHolds(first, needed)) fillWindow(db, first);
  if (!windowHolds(first, needed)) return -1;
  const uint32_t entrySize = static_cast<uint32_t>(db->entrySize);
  const uint8_t* entry = entryWindow + (first - windowFirst) * entrySize;
  *rec = RecInf{};
  decodeEntry(db, entry, rec);
  const uint32_t end =
      last ? db->fileSize : entryDataOffset(db, entry + entrySize);
  rec->size = end - rec->offset;
  return 0;
}

int readRecordOf(const PalmDb* db, const RecInf* rec, uint8_t* buffer,
                 uint32_t capacity) {
  if (!isOpen(db) || rec->size == 0 || rec->size > capacity) return -1;
  if (!seekTo(db->file, rec->offset)) return -1;
  return readBlock(db->file, buffer, rec->size) ? 0 : -1;
}

const uint8_t* recordBytesOf(const PalmDb* db, const RecInf* rec,
                             uint32_t capacity) {
  if (!isOpen(db) || rec->size == 0 || rec->size > capacity ||
      rec->size > kRecordRunSize) {
    return nullptr;
  }
  if (!runHolds(rec->offset, rec->size)) fillRun(db, rec->offset, rec->size);
  if (!runHolds(rec->offset, rec->size)) return nullptr;
  return recordRun + (rec->offset - runStart);
}

int readRecord(const PalmDb* db, int16_t n, uint8_t* buffer,
               uint32_t capacity) {
  RecInf rec;
  if (getRecInf(db, n, &rec) != 0) return -1;
  return readRecordOf(db, &rec, buffer, capacity);
}

int readAppInf(const PalmDb* db, uint8_t* buffer, uint32_t capacity,
               int16_t n) {
  if (!isOpen(db) || db->appInfOffset == 0 || db->appInfSize == 0) return -1;
  return readBlockAt(db, db->appInfOffset, buffer, capacity, n);
}

int readSortInf(const PalmDb* db, uint8_t* buffer, uint32_t capacity,
                int16_t n) {
  if (!isOpen(db) || db->sortInfOffset == 0 || db->sortInfSize == 0) {
    return -1;
  }
  return readBlockAt(db, db->sortInfOffset, buffer, capacity, n);
}

int readFileBytes(const PalmDb* db, uint32_t offset, uint8_t* buffer,
                  uint32_t n) {
  if (!isOpen(db) || offset > db->fileSize || n > db->fileSize - offset) {
    return -1;
  }
  if (!seekTo(db->file, offset)) return -1;
  return readBlock(db->file, buffer, n) ? 0 : -1;
}
