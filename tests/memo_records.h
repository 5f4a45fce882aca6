// Builds the category part that begins the Memo and Address AppInfo blocks,
// and empty Memo databases for tests.
#ifndef QUORVEX_TESTS_MEMO_RECORDS_H_
#define QUORVEX_TESTS_MEMO_RECORDS_H_

#include <array>
#include <cstdint>
#include <string>

#include "tests/pdb_writer.h"

constexpr size_t kCategoryBlockSize = 275;

// attr word, 16 name slots of 16 bytes, 16 ids, lastUniqueID. A name is
// padded with NULs to its slot; one of 16 characters fills the slot without
// a NUL, a longer one is cut.
struct CategoryBlock {
  uint16_t attr = 0;
  std::array<std::string, 16> names;
  std::array<uint8_t, 16> ids = {};
  uint8_t lastUniqueID = 0;

  Bytes build() const;  // kCategoryBlockSize bytes
};

// The bytes of text padded with NULs, or cut, to size.
Bytes slotOf(const std::string& text, size_t size);

// An empty database of type DATA and creator memo, without an AppInfo block.
PdbFixture memoDb();

#endif  // QUORVEX_TESTS_MEMO_RECORDS_H_
