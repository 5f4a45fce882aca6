/*
 * Drives the Palm database reader with files built in memory, sound ones and damaged ones, and
 * checks what it opens, refuses and reports. A test fills a PdbFixture, Reader::open() builds it
 * into one scratch file and opens that, and the returned PalmDb is then passed to the lookups and
 * reads. Expected offsets follow the fixture's layout: a 78-byte header, the entry list, a 2-byte
 * gap, the AppInfo and SortInfo blocks, then the data. As the file and the open database are
 * shared within a test, a second open() ends the use of the first result.
 */
#include "pdb/palmdb.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/run_binary.h"
#include "walk/record_buffer.h"

namespace {

// Opens a fixture written to a scratch file; the database stays open until
// the next open or close.
class Reader : public ::testing::Test {
 protected:
  // Overwrites the same db.pdb on each call, so values needed from an earlier database must be
  // taken before the next open().
  PalmDb* open(const Bytes& bytes) {
    scratch_.write("db.pdb", bytes);
    return openPalmDb(scratch_.path("db.pdb").c_str());
  }
  PalmDb* open(const PdbFixture& fixture) { return open(fixture.build()); }
  // An open that fails still ends the previous database, so the fixture closes whatever a test
  // left open without keeping its pointer.
  void TearDown() override { closePalmDb(openPalmDb("/nonexistent/none")); }

  Scratch scratch_;
};

// Byte values and attributes hold the low 8 bits of the index, so records 0 and 1024 look alike
// there; the uid holds the full index and tells them apart.
PdbFixture recordsOfSizes(int n, size_t size) {
  PdbFixture f;
  for (int i = 0; i < n; ++i) {
    f.addRecord(Bytes(size, static_cast<uint8_t>(i)), static_cast<uint8_t>(i),
                static_cast<uint32_t>(i));
  }
  return f;
}

}  // namespace

TEST_F(Reader, DecodesHeaderFields) {
  PdbFixture f;
  // Fills the name field to its last byte, leaving no NUL in the file; the reader has to add its
  // own for DBName to be usable as a C string.
  f.name = std::string(32, 'N');
  f.flags = 0x0008;
  f.version = 3;
  // Seconds from 1904 to 1970 (24107 days of 86400 seconds), so this Palm time becomes 0. The
  // modification time stays 0 in the fixture and becomes the same number below zero.
  f.createTime = 2082844800u;
  f.modificationNum = 17;
  f.uniqueIdSeed = 0x1000;
  // The explicit length keeps the NUL inside the literal and the byte after it; as a C string the
  // decoded type then ends after "TE".
  f.type = std::string("TE\0t", 4);
  f.appInfo = Bytes(10, 0);
  f.addRecord(bytesOf("abc"));
  PalmDb* db = open(f);
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(std::string(db->DBName), std::string(32, 'N'));
  EXPECT_EQ(db->flag, 8);
  EXPECT_EQ(db->version, 3);
  EXPECT_EQ(db->createDate, 0);
  EXPECT_EQ(db->modifyDate, -2082844800);
  EXPECT_EQ(db->modificationNum, 17u);
  EXPECT_STREQ(db->type, "TE");
  EXPECT_STREQ(db->creator, "memo");
  EXPECT_EQ(db->isResourceDb, 0);
  EXPECT_EQ(db->entrySize, 8);
  EXPECT_EQ(db->appInfOffset, 78u + 8 + 2);
  EXPECT_EQ(db->appInfSize, 10u);
  EXPECT_EQ(db->fileSize, 78u + 8 + 2 + 10 + 3);
  // The last entry has no successor, so its size runs to the end of the file.
  EXPECT_EQ(db->recInfCache[0].size, 3u);
}

TEST_F(Reader, RefusesBrokenHeaders) {
  PdbFixture chained;
  chained.nextRecordListId = 1;
  PdbFixture negative;
  // The lowest count that is negative when read as a signed 16-bit number; 0x7FFF, the highest
  // positive one, is opened in a later test.
  negative.storedCount = 0x8000;
  PdbFixture cutList = recordsOfSizes(3, 4);
  Bytes cut = cutList.build();
  // Leaves 101 bytes where the header and three entries need 102, so the last entry lacks one
  // byte.
  cut.resize(78 + 8 * 3 - 1);

  EXPECT_EQ(open(Bytes(77, 0)), nullptr);
  EXPECT_EQ(open(chained), nullptr);
  EXPECT_EQ(open(negative), nullptr);
  EXPECT_EQ(open(cut), nullptr);
  EXPECT_EQ(openPalmDb(scratch_.path("missing.pdb").c_str()), nullptr);
  EXPECT_EQ(openPalmDb(std::string(kPathCapacity, 'a').c_str()), nullptr);
}

TEST_F(Reader, SizesInfoBlocks) {
  PdbFixture onlyApp;
  onlyApp.appInfo = Bytes(20, 1);
  PalmDb* db = open(onlyApp);
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->appInfSize, 20u);  // no entries: to the end of the file

  // A block ends where the next one starts: AppInfo at 88, SortInfo at 108 and the record at 114
  // give sizes 20 and 6.
  PdbFixture both = recordsOfSizes(1, 5);
  both.appInfo = Bytes(20, 1);
  both.sortInfo = Bytes(6, 2);
  db = open(both);
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->appInfSize, 20u);
  EXPECT_EQ(db->sortInfSize, 6u);
  uint8_t sort[6];
  EXPECT_EQ(readSortInf(db, sort, sizeof sort, 6), 0);
  EXPECT_EQ(sort[5], 2);

  // An absent AppInfo has offset 0 in the header and must come out as size 0, without changing how
  // the SortInfo is measured.
  PdbFixture sortOnly = recordsOfSizes(1, 5);
  sortOnly.sortInfo = Bytes(6, 2);
  db = open(sortOnly);
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->appInfSize, 0u);
  EXPECT_EQ(db->sortInfSize, 6u);
}

TEST_F(Reader, CachesFirst1024EntriesAndReadsTheRestFromTheFile) {
  // A list that just fits the cache, one with a single entry past it, and one with many.
  for (int n : {1024, 1025, 1100}) {
    PalmDb* db = open(recordsOfSizes(n, 3));
    ASSERT_NE(db, nullptr) << n;
    RecInf rec;
    for (int i : {1022, 1023, 1024, n - 2, n - 1}) {
      // With 1024 entries, index 1024 does not exist; the failing lookup of index n is checked
      // after the loop.
      if (i >= n) continue;
      ASSERT_EQ(getRecInf(db, static_cast<int16_t>(i), &rec), 0) << i;
      EXPECT_EQ(rec.size, 3u) << n << " " << i;
      EXPECT_EQ(rec.attr, static_cast<uint8_t>(i)) << i;
      EXPECT_EQ(rec.uid, static_cast<uint32_t>(i)) << i;
      ASSERT_EQ(readRecord(db, static_cast<int16_t>(i), recordBuffer,
                           kRecordBufferSize),
                0);
      EXPECT_EQ(recordBuffer[2], static_cast<uint8_t>(i));
    }
    EXPECT_EQ(getRecInf(db, static_cast<int16_t>(n), &rec), -1);
    EXPECT_EQ(getRecInf(db, -1, &rec), -1);
  }
}

TEST_F(Reader, Opens32767EntriesAndReadsTheLastFromTheList) {
  // The highest count a signed 16-bit number holds, so the last valid index is 32766. One-byte
  // records put the last two at the file's last two bytes.
  PalmDb* db = open(recordsOfSizes(32767, 1));
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->nRec, 32767);
  RecInf rec;
  ASSERT_EQ(getRecInf(db, 32766, &rec), 0);
  EXPECT_EQ(rec.size, 1u);
  EXPECT_EQ(rec.offset, db->fileSize - 1);
  ASSERT_EQ(getRecInf(db, 32765, &rec), 0);
  EXPECT_EQ(rec.offset, db->fileSize - 2);
}

// Entries past the cache are read a part of the list at a time; lookups in
// any order, between reads of records and of the AppInfo block, give what
// the file holds, and a database opened next gives its own entries.
TEST_F(Reader, LookupsPastTheCacheInAnyOrder) {
  PdbFixture f = recordsOfSizes(3000, 3);
  f.appInfo = bytesOf("APPINFO!");
  PalmDb* db = open(f);
  ASSERT_NE(db, nullptr);
  // Here 78 + 8 * 3000 + 2 + 8 = 24088, so record 2999 is expected at 24088 + 8997 = 33085.
  const uint32_t firstData = db->recInfCache[0].offset;
  RecInf rec;
  uint8_t appInf[8];
  // Jumps forward and back, takes neighbours in descending order, drops into the cached part with
  // 3 and returns to 2999, so a lookup cannot pass by relying on the one before it.
  for (int i : {2999, 1024, 2048, 2047, 1500, 3, 2999, 2100, 2099, 1025}) {
    SCOPED_TRACE(i);
    ASSERT_EQ(getRecInf(db, static_cast<int16_t>(i), &rec), 0);
    EXPECT_EQ(rec.offset, firstData + 3u * static_cast<uint32_t>(i));
    EXPECT_EQ(rec.size, 3u);
    EXPECT_EQ(rec.uid, static_cast<uint32_t>(i));
    ASSERT_EQ(readRecord(db, static_cast<int16_t>(i), recordBuffer,
                         kRecordBufferSize),
              0);
    EXPECT_EQ(recordBuffer[0], static_cast<uint8_t>(i));
    ASSERT_EQ(readAppInf(db, appInf, sizeof appInf, 8), 0);
    EXPECT_EQ(Bytes(appInf, appInf + 8), bytesOf("APPINFO!"));
  }

  // Entries kept from the first database would show here: its record 1500 has size 3 and offset
  // 28588, while this one has size 5 and offset 23580.
  db = open(recordsOfSizes(2000, 5));
  ASSERT_NE(db, nullptr);
  ASSERT_EQ(getRecInf(db, 1500, &rec), 0);
  EXPECT_EQ(rec.size, 5u);
  EXPECT_EQ(rec.offset, db->recInfCache[0].offset + 5u * 1500u);
  // This index was valid in the database before, so the bound must come from the one now open.
  EXPECT_EQ(getRecInf(db, 2500, &rec), -1);
}

TEST_F(Reader, ListCutAfterTheFirst1025EntriesOpensAndFailsLater) {
  Bytes b = recordsOfSizes(1030, 2).build();
  // Keeps entries 0 to 1026 whole and the first four bytes of entry 1027, which are its offset
  // without the attribute and uid.
  b.resize(78 + 8 * 1027 + 4);
  PalmDb* db = open(b);
  ASSERT_NE(db, nullptr);
  RecInf rec;
  // A size is the distance to the next entry's offset, so this lookup needs entry 1026 as well,
  // which is still whole.
  EXPECT_EQ(getRecInf(db, 1025, &rec), 0);
  EXPECT_EQ(getRecInf(db, 1026, &rec), -1);  // entry 1027 is cut
  EXPECT_EQ(getRecInf(db, 1028, &rec), -1);
}

TEST_F(Reader, RefusesRecordsThatCannotBeReadWhole) {
  PdbFixture f;
  f.addRecord(bytesOf("ok"));
  f.addRecord(Bytes());                            // size 0
  f.addRecord(Bytes(kRecordBufferSize, 'x'));      // fills the buffer
  f.addRecord(Bytes(kRecordBufferSize + 1, 'y'));  // one byte too many
  f.addRecord(bytesOf("tail"));
  f.entries[4].offset = 0xFFFFFF00u;  // past the end of the file
  PalmDb* db = open(f);
  ASSERT_NE(db, nullptr);
  RecInf rec;
  // An empty record is a valid entry to look up; reading it is what fails.
  ASSERT_EQ(getRecInf(db, 1, &rec), 0);
  EXPECT_EQ(rec.size, 0u);
  EXPECT_EQ(readRecord(db, 0, recordBuffer, kRecordBufferSize), 0);
  EXPECT_EQ(readRecord(db, 1, recordBuffer, kRecordBufferSize), -1);
  EXPECT_EQ(readRecord(db, 2, recordBuffer, kRecordBufferSize), 0);
  // Record 2 left an 'x' here; clearing it lets the check after the refused read show whether the
  // buffer was touched.
  recordBuffer[0] = 0;
  EXPECT_EQ(readRecord(db, 3, recordBuffer, kRecordBufferSize), -1);
  EXPECT_EQ(recordBuffer[0], 0);  // nothing read into the buffer
  EXPECT_EQ(readRecord(db, 4, recordBuffer, kRecordBufferSize), -1);
  // Found without a copy, the same records are refused.
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(getRecInf(db, static_cast<int16_t>(i), &rec), 0);
    // The result of readRecord() serves as the expected value, so both ways of reaching a record
    // must agree on which ones they refuse.
    const bool read = readRecord(db, static_cast<int16_t>(i), recordBuffer,
                                 kRecordBufferSize) == 0;
    EXPECT_EQ(recordBytesOf(db, &rec, kRecordBufferSize) != nullptr, read);
  }
}

// Records found without a copy, in the order of a walk and out of it, with
// reads through the file between them: runs that go on from the last, runs
// that start afresh, one that ends in the file's last 128 KB.
TEST_F(Reader, RecordBytesInAnyOrder) {
  // Fifty records of 4000 bytes make about 200 KB of data, more than the 128 KB at the file's end,
  // so the walk covers both sides of that border.
  constexpr uint32_t kSize = 4000;
  PalmDb* db = open(recordsOfSizes(50, kSize));
  ASSERT_NE(db, nullptr);
  std::vector<int> order;
  for (int i = 0; i < 50; ++i) order.push_back(i);
  // After the ascending walk: the last record again, far jumps, a step back (33, 32) and a step
  // forward (48, 49).
  for (int i : {49, 2, 33, 32, 48, 49, 0, 17, 16, 49}) order.push_back(i);
  for (int i : order) {
    SCOPED_TRACE(i);
    RecInf rec;
    ASSERT_EQ(getRecInf(db, static_cast<int16_t>(i), &rec), 0);
    ASSERT_EQ(rec.size, kSize);
    const uint8_t* bytes = recordBytesOf(db, &rec, kRecordBufferSize);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(Bytes(bytes, bytes + kSize),
              Bytes(kSize, static_cast<uint8_t>(i)));
    // The found bytes are compared before this read, so the test does not require the pointer to
    // outlive it. The record read is a different one, such as 5 for index 48.
    if (i % 3 == 0) {
      ASSERT_EQ(readRecord(db, static_cast<int16_t>((i + 7) % 50), recordBuffer,
                           kRecordBufferSize),
                0);
    }
  }
}

TEST_F(Reader, ReadsAppInfPastAShortBlock) {
  PdbFixture f;
  // The fixture puts no gap between AppInfo and the first record, so asking for 278 bytes gives
  // the block's 276 and then "AB". The length asked for is not limited to the block's own size.
  f.appInfo = Bytes(276, 7);
  f.addRecord(bytesOf("AB"));
  PalmDb* db = open(f);
  ASSERT_NE(db, nullptr);
  uint8_t buffer[278] = {};
  ASSERT_EQ(readAppInf(db, buffer, sizeof buffer, 278), 0);
  EXPECT_EQ(buffer[275], 7);
  EXPECT_EQ(buffer[276], 'A');
  EXPECT_EQ(buffer[277], 'B');
  EXPECT_EQ(readAppInf(db, buffer, sizeof buffer, 0), -1);
  EXPECT_EQ(readAppInf(db, buffer, sizeof buffer, 279), -1);  // over capacity

  PdbFixture none;
  none.addRecord(bytesOf("AB"));
  db = open(none);
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(readAppInf(db, buffer, sizeof buffer, 10), -1);
}

TEST_F(Reader, ResourceEntriesFollowTheAttributeBit) {
  PdbFixture f;
  f.flags = 1;
  f.type = "DATA";
  f.creator = "memo";
  f.addResource("code", 1, Bytes(12, 0));
  // An id with its top bit set must come back as 0x8001 and not as a negative number.
  f.addResource("data", 0x8001, Bytes(3, 0));
  PalmDb* db = open(f);
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->isResourceDb, 1);
  EXPECT_EQ(db->entrySize, 10);
  RecInf rec;
  ASSERT_EQ(getRecInf(db, 1, &rec), 0);
  // The four letters "data" as one big-endian number, 'd' (0x64) in the top byte.
  EXPECT_EQ(rec.type, 0x64617461u);
  EXPECT_EQ(rec.id, 0x8001);
  EXPECT_EQ(rec.size, 3u);
}

TEST_F(Reader, LookupsFailAfterClose) {
  PalmDb* db = open(recordsOfSizes(2, 4));
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(closePalmDb(db), 0);
  // Closing again succeeds, and the lookups below still take the pointer, so a close must leave
  // the PalmDb itself in place and only make its reads fail.
  EXPECT_EQ(closePalmDb(db), 0);
  EXPECT_EQ(closePalmDb(nullptr), -1);
  RecInf rec;
  uint8_t buffer[8];
  EXPECT_EQ(getRecInf(db, 0, &rec), -1);
  EXPECT_EQ(readRecord(db, 0, recordBuffer, kRecordBufferSize), -1);
  EXPECT_EQ(readAppInf(db, buffer, sizeof buffer, 4), -1);
}
