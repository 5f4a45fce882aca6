// Builds Address AppInfo blocks (the category part, seven unused bytes and
// the label table) and Address records (phone label kinds, field mask, an
// unused byte and the texts of the present fields) for tests.
#ifndef QUORVEX_TESTS_ADDRESS_RECORDS_H_
#define QUORVEX_TESTS_ADDRESS_RECORDS_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/memo_records.h"
#include "tests/pdb_writer.h"

constexpr size_t kLabelTableOffset = 282;
constexpr size_t kLabelSlotSize = 16;
constexpr int kAddressFieldCount = 19;

struct AddressAppInfo {
  CategoryBlock categories;
  Bytes unused = Bytes(7, 0);
  // Slot k of the label table, padded or cut to 16 bytes like the names.
  std::vector<std::string> labels;

  Bytes build() const;  // 282 bytes and 16 per label
};

// Categories "Unfiled", "C1" to "C15"; label slot k holds "Lk" for k = 0 to
// 21, so every phone label and every slot number shows in the output.
AddressAppInfo namedAddressAppInfo();

struct AddressRecord {
  std::array<uint8_t, 5> phoneKinds = {};   // 3 bits each
  std::optional<uint32_t> phoneLabelKinds;  // replaces the packed kinds
  std::optional<uint32_t> fieldMask;        // replaces the mask of fields
  uint8_t unused = 0;
  // Each present field is stored with a NUL.
  std::array<std::optional<std::string>, kAddressFieldCount> fields;

  AddressRecord& field(int i, const std::string& text);
  AddressRecord& phones(uint8_t k0, uint8_t k1, uint8_t k2, uint8_t k3,
                        uint8_t k4);
  uint32_t packedKinds() const;
  uint32_t workedOutMask() const;
  Bytes build() const;
};

// A database of type DATA and creator addr with the given AppInfo block.
PdbFixture addressDb(const Bytes& appInfo);
PdbFixture addressDb();  // with namedAddressAppInfo()

#endif  // QUORVEX_TESTS_ADDRESS_RECORDS_H_
