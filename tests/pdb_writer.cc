/*
 * Turns a PdbFixture into the bytes of a Palm database and supplies the byte, file and date
 * helpers tests use with it. addRecord() and addResource() collect entries in order; build() works
 * out where each block will lie, writes the header and entry list with those offsets, then appends
 * the blocks in the same order. Numbers are written big-endian.
 */
#include "tests/pdb_writer.h"

#include <fstream>

Bytes bytesOf(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

Bytes textz(const std::string& text) {
  Bytes b = bytesOf(text);
  b.push_back(0);
  return b;
}

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void appendBE16(Bytes& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

// Drops the top byte: 0x12345678 is written as 34 56 78.
void appendBE24(Bytes& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void appendBE32(Bytes& out, uint32_t v) {
  appendBE16(out, static_cast<uint16_t>(v >> 16));
  appendBE16(out, static_cast<uint16_t>(v));
}

bool writeBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // A file that could not be opened leaves the stream failed, so this check reports that too.
  return static_cast<bool>(out);
}

// Counts whole days from 1904-01-01, then adds the time of day; 1970-01-01 gives 24107 days, or
// 2082844800. The month must be 1 to 12, as nothing checks it.
uint32_t palmTimeOf(int year, int month, int day, int hour, int minute,
                    int second) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  auto leap = [](int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  };
  uint64_t days = 0;
  for (int y = 1904; y < year; ++y) days += leap(y) ? 366 : 365;
  // The leap day is added once February has passed, so 1 March 2004 counts 31 + 28 + 1 days before
  // it.
  for (int m = 1; m < month; ++m) days += kDays[m - 1] + (m == 2 && leap(year));
  days += day - 1;
  return static_cast<uint32_t>(days * 86400 + hour * 3600 + minute * 60 +
                               second);
}

PdbFixture& PdbFixture::addRecord(const Bytes& data, uint8_t attr,
                                  uint32_t uid) {
  PdbEntry e;
  e.data = data;
  e.attr = attr;
  e.uid = uid;
  entries.push_back(e);
  return *this;
}

PdbFixture& PdbFixture::addResource(const std::string& type4, uint16_t id,
                                    const Bytes& data) {
  PdbEntry e;
  e.data = data;
  // Packs the letters with the first one highest: "code" gives 0x636f6465, and a shorter "ab"
  // gives 0x61620000.
  for (size_t i = 0; i < 4; ++i) {
    e.resourceType = (e.resourceType << 8) |
                     (i < type4.size() ? static_cast<uint8_t>(type4[i]) : 0);
  }
  e.resourceId = id;
  entries.push_back(e);
  return *this;
}

namespace {

// Text as long as the field or longer gets no closing NUL.
void appendPadded(Bytes& out, const std::string& text, size_t width) {
  for (size_t i = 0; i < width; ++i) {
    out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
  }
}

}  // namespace

// An overridden offset or count changes just the number written; blocks keep their places, so a
// fixture can lie about its layout.
Bytes PdbFixture::build() const {
  const size_t entrySize = isResourceDb() ? 10 : 8;
  const size_t listEnd = 78 + entries.size() * entrySize;
  size_t pos = listEnd + gap;
  // Offset 0 in the header stands for an absent block.
  uint32_t appOffset = 0, sortOffset = 0;
  if (appInfo) {
    appOffset = static_cast<uint32_t>(pos);
    pos += appInfo->size();
  }
  if (sortInfo) {
    sortOffset = static_cast<uint32_t>(pos);
    pos += sortInfo->size();
  }

  Bytes out;
  appendPadded(out, name, 32);
  appendBE16(out, flags);
  appendBE16(out, version);
  appendBE32(out, createTime);
  appendBE32(out, modifyTime);
  appendBE32(out, backupTime);
  appendBE32(out, modificationNum);
  appendBE32(out, appInfOffset.value_or(appOffset));
  appendBE32(out, sortInfOffset.value_or(sortOffset));
  appendPadded(out, type, 4);
  appendPadded(out, creator, 4);
  appendBE32(out, uniqueIdSeed);
  appendBE32(out, nextRecordListId);
  appendBE16(out, storedCount.value_or(static_cast<uint16_t>(entries.size())));

  for (const PdbEntry& e : entries) {
    const uint32_t offset = e.offset.value_or(static_cast<uint32_t>(pos));
    // Advances by the real data size even when the offset was replaced, so later entries still
    // point at their own data.
    pos += e.data.size();
    if (isResourceDb()) {
      appendBE32(out, e.resourceType);
      appendBE16(out, e.resourceId);
      appendBE32(out, offset);
    } else {
      appendBE32(out, offset);
      out.push_back(e.attr);
      appendBE24(out, e.uid);
    }
  }
  // These zeros must match the gap counted in pos, or the offsets already written would miss their
  // blocks.
  out.resize(out.size() + gap, 0);
  auto append = [&out](const Bytes& b) {
    out.insert(out.end(), b.begin(), b.end());
  };
  if (appInfo) append(*appInfo);
  if (sortInfo) append(*sortInfo);
  for (const PdbEntry& e : entries) append(e.data);
  return out;
}
