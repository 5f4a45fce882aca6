/*
 * Decodes a contacts record from front to back and locates its labels. parseContacts reads four
 * words, then the texts the two field maps announce, then the optional birthday and reminder, and
 * last the tagged blocks. None of these parts states its own position, so each must be consumed
 * correctly for the next to be found.
 */
#include "records/contacts_record.h"

#include <cstring>

#include "records/category_block.h"

namespace {

constexpr int kFirstMapFields = 28;
constexpr uint32_t kBirthdayBits = 0x1800;
constexpr uint32_t kReminderBit = 0x2000;
constexpr uint32_t kCompanyOffsetSize = 1;
// The packed date, a pad byte and a byte of unknown use.
constexpr uint32_t kBirthdaySize = 4;
constexpr uint32_t kBlockHeadSize = 6;
constexpr uint32_t kPhotoWordSize = 2;
const char kPhotoTag[4] = {'B', 'd', '0', '0'};

}  // namespace

bool ContactsEntry::hasField(int i) const {
  if (i < kFirstMapFields) return (fieldMap >> i) & 1;
  // The second map starts again at bit 0, so field 38 is its bit 10.
  return (fieldMap2 >> (i - kFirstMapFields)) & 1;
}

ContactsEntry parseContacts(const uint8_t* bytes, uint32_t size) {
  ContactsEntry entry;
  RecordCursor cursor(bytes, size);
  cursor.readBE32(&entry.phoneWord);
  cursor.readBE32(&entry.labelWord);
  cursor.readBE32(&entry.fieldMap);
  cursor.readBE32(&entry.fieldMap2);
  cursor.skip(kCompanyOffsetSize);
  for (int i = 0; i < kContactsFieldCount; ++i) {
    entry.fields[i] =
        entry.hasField(i) ? cursor.takeText() : RecordText{bytes, 0};
  }
  // Either of the two bits announces one birthday of four bytes.
  if ((entry.fieldMap2 & kBirthdayBits) != 0 &&
      cursor.remaining() >= kBirthdaySize) {
    entry.hasBirthday = true;
    cursor.readBE16(&entry.birthday);
    cursor.skip(kBirthdaySize - 2);
  } else if ((entry.fieldMap2 & kBirthdayBits) != 0) {
    // A cut birthday uses up the rest; otherwise its leftover bytes would be read as the reminder
    // or a block.
    cursor.skip(cursor.remaining());
  }
  if ((entry.fieldMap2 & kReminderBit) != 0 && cursor.remaining() >= 1) {
    entry.hasReminder = true;
    entry.reminderDays = *cursor.position();
    cursor.skip(1);
  }
  while (cursor.remaining() >= kBlockHeadSize) {
    const uint8_t* head = cursor.position();
    const uint32_t length = getBE16(head + 4);
    cursor.skip(kBlockHeadSize);
    // A block that states more than is left ends the scan, so a cut photo is not reported.
    if (length > cursor.remaining()) break;
    // The length must exceed the leading word, so the photo holds at least one byte and the
    // subtraction cannot wrap. A later matching block replaces an earlier one.
    if (std::memcmp(head, kPhotoTag, sizeof kPhotoTag) == 0 &&
        length > kPhotoWordSize) {
      entry.photo = RecordText{cursor.position() + kPhotoWordSize,
                               length - kPhotoWordSize};
    }
    cursor.skip(length);
  }
  return entry;
}

RecordText contactsLabel(const uint8_t* appInf, uint32_t size, uint32_t slot) {
  return appInfSlotText(appInf, size,
                        kContactsLabelTableOffset + kContactsLabelSize * slot,
                        kContactsLabelSize);
}

// Kind 6 gives slot 10; 7 and anything above it give slot 40.
uint32_t contactsPhoneKindSlot(uint32_t kind) {
  // Kinds 0 to 6 are named in the slots of phones 1 to 7, mobile apart.
  return kind < 7 ? kContactsFirstPhone + kind : kContactsMobileLabelSlot;
}

uint32_t contactsMessengerKindSlot(uint32_t kind) {
  return kContactsFirstMessengerLabelSlot + kind;
}
