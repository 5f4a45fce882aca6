// An Address record and the label table of the Address AppInfo block.
//
// Record:
//   0  4  phone-label word: the label kind of phones 1 to 5 in the low three
//         bits of the 4-bit groups 0 to 4; bits 20 to 23 the phone (0 to 4)
//         the handheld shows in its list
//   4  4  the mask of the fields present, bit i for field i
//   8  1  the company field's offset + 1 (0 when none); nobody needs it
//   9     the texts of the present fields in field order, each ended by a
//         NUL
//
// Fields: 0 last name, 1 first name, 2 company, 3 to 7 phones 1 to 5,
// 8 address, 9 city, 10 state, 11 postal code, 12 country, 13 title, 14 to
// 17 custom 1 to 4, 18 note. Phone label kinds: 0 work, 1 home, 2 fax,
// 3 other, 4 e-mail, 5 main, 6 pager, 7 mobile.
//
// AppInfo block: the category part, seven bytes nobody reads, then from
// offset 282 the label table of 16-byte slots, each a text ended by a NUL:
// slots 0 to 18 the fields' labels (14 to 17 the user's names of the custom
// fields), 19 to 21 the labels of the kinds main, pager and mobile.
#ifndef QUORVEX_RECORDS_ADDRESS_RECORD_H_
#define QUORVEX_RECORDS_ADDRESS_RECORD_H_

#include <cstdint>

#include "records/record_cursor.h"

constexpr int kAddressFieldCount = 19;
constexpr int kPhoneCount = 5;
constexpr int kFirstPhoneField = 3;
constexpr int kFirstCustomField = 14;
constexpr int kCustomFieldCount = 4;
constexpr uint32_t kPhoneKindCount = 8;

enum class AddressField : uint8_t {
  kLastName = 0,
  kFirstName = 1,
  kCompany = 2,
  kPhone1 = 3,
  kAddress = 8,
  kCity = 9,
  kState = 10,
  kPostalCode = 11,
  kCountry = 12,
  kTitle = 13,
  kCustom1 = 14,
  kNote = 18,
};

enum class PhoneKind : uint8_t {
  kWork = 0,
  kHome = 1,
  kFax = 2,
  kOther = 3,
  kEmail = 4,
  kMain = 5,
  kPager = 6,
  kMobile = 7,
};

// The fixed part of a record, before its texts. A word the record does not
// hold whole reads as 0.
struct AddressHead {
  uint32_t phoneLabelWord;
  uint32_t fieldMask;

  bool hasField(int i) const { return (fieldMask & (1u << i)) != 0; }
  // The label kind (0 to 7) of phone i (0 to 4).
  uint32_t phoneKind(int i) const;
  // The label kinds of the five phones together, a number below 2^15.
  uint32_t phoneKinds() const;
  // The phone (0 to 4) the handheld shows in its list; the word may hold
  // up to 15.
  uint32_t displayedPhone() const;
};

// Reads the fixed part and leaves the cursor at the first text.
AddressHead readAddressHead(RecordCursor* cursor);

// Everything comes from the record's own bytes: a field past its end is
// empty, a text without its NUL ends at the record's end. An absent field is
// an empty text.
struct AddressEntry : AddressHead {
  RecordText fields[kAddressFieldCount];

  const RecordText& field(AddressField f) const {
    return fields[static_cast<int>(f)];
  }
};

AddressEntry parseAddress(const uint8_t* bytes, uint32_t size);

// The label table of an AppInfo buffer of size bytes.
constexpr uint32_t kAddressLabelTableOffset = 282;
constexpr uint32_t kAddressLabelSize = 16;
constexpr int kAddressLabelSlotLimit = 64;

inline uint32_t addressLabelOffset(uint32_t slot) {
  return kAddressLabelTableOffset + kAddressLabelSize * slot;
}

// The label in slot of the table; empty when the slot starts outside the
// buffer, cut at the buffer's end.
RecordText addressLabel(const uint8_t* appInf, uint32_t size, uint32_t slot);

// The same label read inside its 16-byte slot, never past it.
RecordText addressSlotLabel(const uint8_t* appInf, uint32_t size,
                            uint32_t slot);

// The slot of the label of a phone label kind (0 to 7).
uint32_t phoneKindLabelSlot(uint32_t kind);

#endif  // QUORVEX_RECORDS_ADDRESS_RECORD_H_
