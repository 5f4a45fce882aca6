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

PalmDb theDb;

bool seekTo(FILE* file, uint32_t position) {
  return fseek(file, static_cast<long>(position), SEEK_SET) == 0;
}

bool readBlock(FILE* file, void* buffer, uint32_t n) {
  return fread(buffer, 1, n, file) == n;
}

uint32_t entryPosition(const PalmDb* db, uint32_t n) {
  return kHeaderSize + n * static_cast<uint32_t>(db->entrySize);
}

uint32_t entryDataOffset(const PalmDb* db, const uint8_t* entry) {
  return getBE32(entry + (db->isResourceDb ? kResourceDataOffset
                                           : kRecordDataOffset));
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
// its size and is not kept.
bool cacheRecordList(PalmDb* db) {
  uint8_t entry[kResourceEntrySize];
  for (int i = 0; i < db->nRec && i <= kRecInfCacheSize; ++i) {
    if (!readBlock(db->file, entry, db->entrySize)) return false;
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
  const uint32_t firstData =
      db->nRec == 0 ? db->fileSize : db->recInfCache[0].offset;
  if (db->appInfOffset != 0) {
    db->appInfSize =
        (db->sortInfOffset != 0 ? db->sortInfOffset : firstData) -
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

int readBlockAt(const PalmDb* db, uint32_t offset, uint8_t* buffer,
                uint32_t capacity, int16_t n) {
  if (!isOpen(db) || n <= 0 || static_cast<uint32_t>(n) > capacity) return -1;
  if (!seekTo(db->file, offset)) return -1;
  return readBlock(db->file, buffer, static_cast<uint32_t>(n)) ? 0 : -1;
}

}  // namespace

PalmDb* openPalmDb(const char* path) {
  PalmDb* db = &theDb;
  if (db->file != nullptr) fclose(db->file);
  memset(db, 0, sizeof *db);
  if (strlen(path) >= sizeof db->path) return nullptr;
  strcpy(db->path, path);

  db->file = openForReading(path);
  if (db->file == nullptr) return nullptr;
  if (fseek(db->file, 0, SEEK_END) != 0) return failOpen(db);
  const long end = ftell(db->file);
  if (end < 0 || end > kLargestFileSize) return failOpen(db);
  db->fileSize = static_cast<uint32_t>(end);
  if (!seekTo(db->file, 0)) return failOpen(db);

  uint8_t header[kHeaderSize];
  if (!readBlock(db->file, header, kHeaderSize)) return failOpen(db);
  decodeHeader(header, db);
  if (db->nextRecordListId != 0 || db->nRec < 0) return failOpen(db);

  db->isResourceDb = (db->flag & kResourceDbFlag) ? 1 : 0;
  db->entrySize = static_cast<int16_t>(db->isResourceDb ? kResourceEntrySize
                                                        : kRecordEntrySize);
  if (!cacheRecordList(db)) return failOpen(db);
  sizeInfoBlocks(db);
  return db;
}

int closePalmDb(PalmDb* db) {
  if (db == nullptr) return -1;
  if (db->file != nullptr) fclose(db->file);
  db->file = nullptr;
  return 0;
}

int getRecInf(const PalmDb* db, int16_t n, RecInf* rec) {
  if (!isOpen(db) || n < 0 || n >= db->nRec) return -1;
  if (n < kRecInfCacheSize) {
    *rec = db->recInfCache[n];
    return 0;
  }
  // Entry n and, unless it is the last, entry n + 1 that gives its size:
  // they lie next to each other, so one read fetches both.
  const bool last = n == db->nRec - 1;
  const uint32_t entrySize = static_cast<uint32_t>(db->entrySize);
  uint8_t entries[2 * kResourceEntrySize];
  if (!seekTo(db->file, entryPosition(db, static_cast<uint32_t>(n))) ||
      !readBlock(db->file, entries, last ? entrySize : 2 * entrySize)) {
    return -1;
  }
  *rec = RecInf{};
  decodeEntry(db, entries, rec);
  const uint32_t end =
      last ? db->fileSize : entryDataOffset(db, entries + entrySize);
  rec->size = end - rec->offset;
  return 0;
}

int readRecordOf(const PalmDb* db, const RecInf* rec, uint8_t* buffer,
                 uint32_t capacity) {
  if (!isOpen(db) || rec->size == 0 || rec->size > capacity) return -1;
  if (!seekTo(db->file, rec->offset)) return -1;
  return readBlock(db->file, buffer, rec->size) ? 0 : -1;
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
