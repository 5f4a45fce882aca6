// Builds Palm databases in memory for tests. By default the header, the
// record list and every offset are consistent; every field can be set by
// hand to make a damaged file.
#ifndef QUORVEX_TESTS_PDB_WRITER_H_
#define QUORVEX_TESTS_PDB_WRITER_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

Bytes bytesOf(const std::string& text);  // the characters, no NUL
Bytes textz(const std::string& text);    // the characters and a NUL
Bytes operator+(Bytes a, const Bytes& b);
void appendBE16(Bytes& out, uint16_t v);
void appendBE24(Bytes& out, uint32_t v);
void appendBE32(Bytes& out, uint32_t v);
// Writes bytes to the file at path; false when that fails.
bool writeBytes(const std::string& path, const Bytes& bytes);

// Palm time (seconds since 1904) of a UTC date and time.
uint32_t palmTimeOf(int year, int month, int day, int hour, int minute,
                    int second);

struct PdbEntry {
  Bytes data;
  uint8_t attr = 0;
  uint32_t uid = 0;
  uint32_t resourceType = 0;
  uint16_t resourceId = 0;
  std::optional<uint32_t> offset;  // replaces the worked-out data offset
};

struct PdbFixture {
  std::string name = "TestDB";  // padded with NULs, cut at 32 bytes
  uint16_t flags = 0;           // bit 0 makes a resource database
  uint16_t version = 0;
  uint32_t createTime = 0;  // Palm times
  uint32_t modifyTime = 0;
  uint32_t backupTime = 0;
  uint32_t modificationNum = 0;
  std::string type = "DATA";  // four bytes, padded with NULs
  std::string creator = "memo";
  uint32_t uniqueIdSeed = 0;
  uint32_t nextRecordListId = 0;
  std::optional<uint16_t> storedCount;  // replaces entries.size()
  std::optional<Bytes> appInfo;
  std::optional<Bytes> sortInfo;
  std::optional<uint32_t> appInfOffset;  // replace the worked-out offsets
  std::optional<uint32_t> sortInfOffset;
  size_t gap = 2;  // zero bytes between the record list and the first block
  std::vector<PdbEntry> entries;

  PdbFixture& addRecord(const Bytes& data, uint8_t attr = 0, uint32_t uid = 0);
  PdbFixture& addResource(const std::string& type4, uint16_t id,
                          const Bytes& data);
  bool isResourceDb() const { return (flags & 1) != 0; }
  Bytes build() const;
};

#endif  // QUORVEX_TESTS_PDB_WRITER_H_
