/*
 * Decodes an address record in one forward pass and finds labels in the AppInfo table.
 * parseAddress lets readAddressHead consume the fixed part, then takes the texts from the same
 * cursor, guided by the field mask. The label functions turn a slot number into a byte offset and
 * leave the bounds checks to the category block's text readers.
 */
#include "records/address_record.h"

#include "records/category_block.h"

namespace {

constexpr uint32_t kCompanyOffsetSize = 1;
constexpr int kPhoneKindBits = 4;
constexpr uint32_t kPhoneKindMask = 7;
constexpr int kDisplayedPhoneShift = 20;
constexpr uint32_t kDisplayedPhoneMask = 0x0F;

// Label slot of each phone label kind.
constexpr uint32_t kPhoneLabelSlots[kPhoneKindCount] = {3, 4,  5,  6,
                                                        7, 19, 20, 21};

}  // namespace

uint32_t AddressHead::phoneKind(int i) const {
  return (phoneLabelWord >> (kPhoneKindBits * i)) & kPhoneKindMask;
}

uint32_t AddressHead::phoneKinds() const {
  uint32_t kinds = 0;
  // Phone 0 ends up in the highest three bits: kinds 0, 1, 2, 3, 4 give 512 + 128 + 24 + 4 = 668.
  for (int i = 0; i < kPhoneCount; ++i) kinds = (kinds << 3) | phoneKind(i);
  return kinds;
}

uint32_t AddressHead::displayedPhone() const {
  return (phoneLabelWord >> kDisplayedPhoneShift) & kDisplayedPhoneMask;
}

AddressHead readAddressHead(RecordCursor* cursor) {
  AddressHead head = {0, 0};
  cursor->readBE32(&head.phoneLabelWord);
  cursor->readBE32(&head.fieldMask);
  cursor->skip(kCompanyOffsetSize);
  return head;
}

AddressEntry parseAddress(const uint8_t* bytes, uint32_t size) {
  AddressEntry entry;
  RecordCursor cursor(bytes, size);
  static_cast<AddressHead&>(entry) = readAddressHead(&cursor);
  // The texts carry no field number, so one must be taken for exactly the fields whose mask bit is
  // set; a wrong take would shift the later fields.
  for (int i = 0; i < kAddressFieldCount; ++i) {
    entry.fields[i] =
        entry.hasField(i) ? cursor.takeText() : RecordText{bytes, 0};
  }
  return entry;
}

RecordText addressLabel(const uint8_t* appInf, uint32_t size, uint32_t slot) {
  return appInfText(appInf, size, addressLabelOffset(slot));
}

RecordText addressSlotLabel(const uint8_t* appInf, uint32_t size,
                            uint32_t slot) {
  return appInfSlotText(appInf, size, addressLabelOffset(slot),
                        kAddressLabelSize);
}

uint32_t phoneKindLabelSlot(uint32_t kind) {
  // The mask keeps the index inside the eight entries: kind 5 gives slot 19, and 9 wraps to kind
  // 1, slot 4.
  return kPhoneLabelSlots[kind & kPhoneKindMask];
}
