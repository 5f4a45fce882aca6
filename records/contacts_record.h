// A record and the label table of the Contacts database of Palm OS 5
// handhelds (ContactsDB-PAdd, type DATA, creator PAdd).
//
// Record:
//    0  4  phone word: the label kind of phones 1 to 7 in the 4-bit groups
//          0 to 6 (kinds as in the Address book: 0 work, 1 home, 2 fax,
//          3 other, 4 e-mail, 5 main, 6 pager, 7 mobile); bits 28 to 31
//          the phone (0 to 6) shown in the list
//    4  4  label word: the kinds of messengers 1 and 2 in bits 0 to 3 and
//          4 to 7 (0 IM, 1 AIM, 2 MSN, 3 Yahoo, 4 ICQ); bits 16 to 27 the
//          kinds of addresses 1 to 3 (0 work, 1 home, 2 other)
//    8  4  field map of fields 0 to 27, bit i for field i
//   12  4  field map of fields 28 to 38 in bits 0 to 10; bit 11 or 12 a
//          birthday, bit 13 its reminder
//   16  1  the company field's offset + 1 (0 when none); nobody needs it
//   17     the texts of the present fields in field order, each ended by a
//          NUL; then the birthday (packed date, a pad byte, a byte of
//          unknown use), the reminder (one byte: days in advance), then
//          blocks: a 4-byte tag, a 16-bit length and that many bytes. The
//          block "Bd00" is the photo: a 16-bit word, then a JPEG.
//
// Fields: 0 last name, 1 first name, 2 company, 3 title, 4 to 10 phones
// 1 to 7, 11 and 12 messengers, 13 web site, 14 to 22 custom 1 to 9, 23 to
// 27 address 1 (street, city, state, postal code, country), 28 to 32
// address 2, 33 to 37 address 3, 38 note.
//
// AppInfo block: the category part (278 bytes with its padding), 26 bytes
// of unknown use, then from offset 304 the label table of 16-byte slots:
// slots 0 to 38 the fields' labels (14 to 22 the user's names of the custom
// fields), 39 the birthday's, 40 the label of kind mobile, 41 to 45 those of
// the messenger kinds.
#ifndef QUORVEX_RECORDS_CONTACTS_RECORD_H_
#define QUORVEX_RECORDS_CONTACTS_RECORD_H_

#include <cstdint>

#include "records/record_cursor.h"

constexpr int kContactsFieldCount = 39;
constexpr int kContactsPhoneCount = 7;
constexpr int kContactsMessengerCount = 2;
constexpr int kContactsCustomCount = 9;
constexpr int kContactsAddressCount = 3;
constexpr int kContactsAddressParts = 5;
constexpr int kContactsFirstPhone = 4;
constexpr int kContactsFirstMessenger = 11;
constexpr int kContactsWebSite = 13;
constexpr int kContactsFirstCustom = 14;
constexpr int kContactsFirstAddress = 23;
constexpr int kContactsNote = 38;
constexpr int kContactsTitle = 3;
constexpr int kContactsCompany = 2;
constexpr uint32_t kContactsPhoneKindCount = 8;
constexpr uint32_t kContactsMessengerKindCount = 5;
constexpr uint32_t kContactsAddressKindCount = 3;
constexpr uint32_t kContactsEmailKind = 4;

// The first field of address a (0 to 2).
inline int contactsAddressField(int a) {
  return kContactsFirstAddress + kContactsAddressParts * a;
}

struct ContactsEntry {
  uint32_t phoneWord = 0;
  uint32_t labelWord = 0;
  uint32_t fieldMap = 0;
  uint32_t fieldMap2 = 0;
  RecordText fields[kContactsFieldCount];
  bool hasBirthday = false;
  uint16_t birthday = 0;  // a packed date
  bool hasReminder = false;
  uint8_t reminderDays = 0;
  // The JPEG of the photo block, when the record has one that ends inside
  // it; length 0 otherwise.
  RecordText photo = {nullptr, 0};

  bool hasField(int i) const;
  // The label kind (0 to 15; 0 to 7 named) of phone i (0 to 6).
  uint32_t phoneKind(int i) const { return (phoneWord >> (4 * i)) & 0x0F; }
  // The phone (0 to 6) shown in the list; the word may hold up to 15.
  uint32_t displayedPhone() const { return phoneWord >> 28; }
  // The kind (0 to 15; 0 to 4 named) of messenger i (0 or 1).
  uint32_t messengerKind(int i) const { return (labelWord >> (4 * i)) & 0x0F; }
  // The kind (0 to 15; 0 to 2 named) of address a (0 to 2).
  uint32_t addressKind(int a) const {
    return (labelWord >> (16 + 4 * a)) & 0x0F;
  }
};

// Everything comes from the record's own bytes: a field past its end is
// empty, a text without its NUL ends at the record's end; a birthday or
// reminder cut off reads as absent, and so does a photo block cut off.
ContactsEntry parseContacts(const uint8_t* bytes, uint32_t size);

constexpr uint32_t kContactsLabelTableOffset = 304;
constexpr uint32_t kContactsLabelSize = 16;
constexpr uint32_t kContactsBirthdayLabelSlot = 39;
constexpr uint32_t kContactsMobileLabelSlot = 40;
constexpr uint32_t kContactsFirstMessengerLabelSlot = 41;

// The label in slot of the table, read inside its 16 bytes; empty when the
// slot starts outside the buffer, cut at the buffer's end.
RecordText contactsLabel(const uint8_t* appInf, uint32_t size, uint32_t slot);

// The slot of the label of phone kind (0 to 7), of messenger kind (0 to 4).
uint32_t contactsPhoneKindSlot(uint32_t kind);
uint32_t contactsMessengerKindSlot(uint32_t kind);

#endif  // QUORVEX_RECORDS_CONTACTS_RECORD_H_
