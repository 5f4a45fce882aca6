/*
 * Lays out Address test data as bytes: an AppInfo block from categories and labels, and records
 * from whichever fields a test sets. The kinds and the mask are worked out from those fields
 * unless a test replaces them, which is how records that contradict themselves are made.
 */
#include "tests/address_records.h"

Bytes AddressAppInfo::build() const {
  Bytes out = categories.build() + unused;
  for (const std::string& label : labels) {
    out = out + slotOf(label, kLabelSlotSize);
  }
  return out;
}

AddressAppInfo namedAddressAppInfo() {
  AddressAppInfo a;
  a.categories.names[0] = "Unfiled";
  for (int i = 1; i < 16; ++i) a.categories.names[i] = "C" + std::to_string(i);
  for (int i = 0; i < 16; ++i) a.categories.ids[i] = static_cast<uint8_t>(i);
  a.categories.lastUniqueID = 15;
  // 22 labels make a block of 282 + 22 * 16 = 634 bytes.
  for (int k = 0; k <= 21; ++k) a.labels.push_back("L" + std::to_string(k));
  return a;
}

AddressRecord& AddressRecord::field(int i, const std::string& text) {
  fields[i] = text;
  return *this;
}

AddressRecord& AddressRecord::phones(uint8_t k0, uint8_t k1, uint8_t k2,
                                     uint8_t k3, uint8_t k4) {
  phoneKinds = {k0, k1, k2, k3, k4};
  return *this;
}

uint32_t AddressRecord::packedKinds() const {
  uint32_t packed = 0;
  for (size_t i = 0; i < phoneKinds.size(); ++i) {
    // Each kind takes a group of four bits, the first kind lowest: 0, 1, 2, 3, 7 pack to
    // 0x00073210.
    packed |= static_cast<uint32_t>(phoneKinds[i] & 7) << (4 * i);
  }
  return packed;
}

uint32_t AddressRecord::workedOutMask() const {
  uint32_t mask = 0;
  for (int i = 0; i < kAddressFieldCount; ++i) {
    // A field set to an empty text still counts as present; fields 0 and 3 give 0x09.
    if (fields[i]) mask |= 1u << i;
  }
  return mask;
}

Bytes AddressRecord::build() const {
  Bytes out;
  appendBE32(out, phoneLabelKinds.value_or(packedKinds()));
  appendBE32(out, fieldMask.value_or(workedOutMask()));
  out.push_back(unused);
  // The texts follow the fields, not the mask, so a replaced mask can announce texts that are not
  // stored.
  for (const std::optional<std::string>& f : fields) {
    if (f) out = out + textz(*f);
  }
  return out;
}

PdbFixture addressDb(const Bytes& appInfo) {
  PdbFixture db;
  db.name = "AddressDB";
  db.type = "DATA";
  db.creator = "addr";
  db.appInfo = appInfo;
  return db;
}

PdbFixture addressDb() { return addressDb(namedAddressAppInfo().build()); }
