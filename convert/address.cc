#include "convert/address.h"

#include <cstring>
#include <string>

#include "convert/category_appinf.h"
#include "convert/text_writer.h"
#include "output/error_stream.h"
#include "output/format_writer.h"
#include "output/line_format.h"
#include "output/reserved_line.h"
#include "output/standard_output.h"
#include "records/address_record.h"
#include "walk/record_buffer.h"
#include "walk/record_walk.h"

namespace {

// A valid AppInfo block fits this buffer; the bytes past its end stay zero.
constexpr uint32_t kAddressAppInfSize = 1024;
uint8_t addressAppInf[kAddressAppInfSize];

// The label dump ends at the first slot that starts with a control byte.
constexpr uint8_t kFirstLabelByte = 0x20;

constexpr const char* kAppInfTitle =
    "==== Address AppInf =================================\n";
constexpr LineFormat kLabelLead = lineFormat("  category2% 3d: ");
// Ends without a line feed, like kAppInfErrorFormat.
constexpr const char* kNoAppInfFormat = "%s: error: no valid AppInf";

// The line of one record: its columns quoted and set apart by commas, the
// category (behind the deleted mark), the fields, the phones' labels.
constexpr const char* kDeletedMark = "__DELETED__";
constexpr uint8_t kLineOpen[] = {'"'};
constexpr uint8_t kBetweenColumns[] = {'"', ',', '"'};
constexpr uint8_t kLineEnd[] = {'"', '\n'};

RecordText labelText(uint32_t slot) {
  return addressLabel(addressAppInf, sizeof addressAppInf, slot);
}

// The texts every line takes from the AppInfo block, found once.
struct BlockTexts {
  RecordText categories[kCategoryCount];
  RecordText phoneLabels[kPhoneKindCount];
  uint32_t longestPhoneLabel;
};

// The end of a line from the first phone's column on. Records mostly share
// their phones' label kinds, so the last end made is kept for the next.
constexpr size_t kPhoneColumnsSize =
    kPhoneCount * (sizeof kBetweenColumns + kAddressAppInfSize) +
    sizeof kLineEnd;
struct PhoneColumns {
  bool made;
  uint32_t kinds;
  uint32_t length;
  uint8_t bytes[kPhoneColumnsSize];
};
PhoneColumns phoneColumns;

BlockTexts findBlockTexts() {
  BlockTexts t;
  for (int i = 0; i < kCategoryCount; ++i) {
    t.categories[i] = categoryName(addressAppInf, sizeof addressAppInf, i);
  }
  t.longestPhoneLabel = 0;
  for (uint32_t kind = 0; kind < kPhoneKindCount; ++kind) {
    t.phoneLabels[kind] = labelText(phoneKindLabelSlot(kind));
    if (t.phoneLabels[kind].length > t.longestPhoneLabel) {
      t.longestPhoneLabel = t.phoneLabels[kind].length;
    }
  }
  return t;
}

// A slot is shown only when it starts inside the buffer; the last such slot
// is cut at the buffer's end.
void dumpLabels() {
  for (int k = 0; k < kAddressLabelSlotLimit; ++k) {
    const uint32_t offset = addressLabelOffset(static_cast<uint32_t>(k));
    if (offset >= sizeof addressAppInf) return;
    if (addressAppInf[offset] < kFirstLabelByte) return;
    printFormat<kLabelLead>(k);
    writeText(labelText(static_cast<uint32_t>(k)));
    writeOutByte('\n');
  }
}

// False, with the error printed, when the block is unusable.
bool readAddressAppInf(const PalmDb* db) {
  if (db->appInfOffset == 0 || db->appInfSize > kAddressAppInfSize) {
    printErr(kNoAppInfFormat, kProgramName);
    return false;
  }
  if (readAppInf(db, addressAppInf, sizeof addressAppInf,
                 static_cast<int16_t>(db->appInfSize)) != 0) {
    printErr(kAppInfErrorFormat, kProgramName);
    return false;
  }
  return true;
}

// The longest line a record of size bytes can give: its fields lie inside
// it and escaped double at most, and the escaping may store a block past the
// last byte it writes.
constexpr size_t longestLine(size_t markLength, size_t categoryLength,
                             size_t phoneLabelLength, size_t size) {
  constexpr size_t kColumns = 1 + kAddressFieldCount + kPhoneCount;
  return markLength + categoryLength + kPhoneCount * phoneLabelLength +
         2 * size + sizeof kLineOpen + (kColumns - 1) * sizeof kBetweenColumns +
         sizeof kLineEnd + kTextCopySlack;
}

// Names and labels lie inside the AppInfo buffer and records are read
// whole into a buffer of kRecordBufferSize bytes.
static_assert(fitsReservedLine(longestLine(
                  std::char_traits<char>::length(kDeletedMark),
                  kAddressAppInfSize, kAddressAppInfSize, kRecordBufferSize)),
              "the longest address line is built in place");

size_t longestLine(const BlockTexts& texts, uint32_t size,
                   const RecordText& mark, int category) {
  return longestLine(mark.length, texts.categories[category].length,
                     texts.longestPhoneLabel, size);
}

uint8_t* putBytes(uint8_t* to, const uint8_t* bytes, size_t n) {
  memcpy(to, bytes, n);
  return to + n;
}

uint8_t* putText(uint8_t* to, const RecordText& text) {
  return putBytes(to, text.bytes, text.length);
}

// A label lies inside the AppInfo buffer, so the five fit phoneColumns.
const PhoneColumns& phoneColumnsOf(const BlockTexts& texts,
                                   const AddressHead& head) {
  const uint32_t kinds = head.phoneKinds();
  if (phoneColumns.made && phoneColumns.kinds == kinds) return phoneColumns;
  uint8_t* to = phoneColumns.bytes;
  for (int i = 0; i < kPhoneCount; ++i) {
    to = putBytes(to, kBetweenColumns, sizeof kBetweenColumns);
    to = putText(to, texts.phoneLabels[head.phoneKind(i)]);
  }
  to = putBytes(to, kLineEnd, sizeof kLineEnd);
  phoneColumns.made = true;
  phoneColumns.kinds = kinds;
  phoneColumns.length = static_cast<uint32_t>(to - phoneColumns.bytes);
  return phoneColumns;
}

// Room for the longest line the record can give is made and checked once;
// the pieces then go straight in, the fields written as they are read.
void printRecord(const BlockTexts& texts, const uint8_t* bytes, uint32_t size,
                 const RecordText& mark, int category) {
  RecordCursor cursor(bytes, size);
  const AddressHead head = readAddressHead(&cursor);
  category %= kCategoryCount;
  const size_t most = longestLine(texts, size, mark, category);
  ReservedLine line(most);
  uint8_t* const start = line.position();
  uint8_t* to = putBytes(start, kLineOpen, sizeof kLineOpen);
  to = putText(to, mark);
  to = putText(to, texts.categories[category]);
  for (int i = 0; i < kAddressFieldCount; ++i) {
    to = putBytes(to, kBetweenColumns, sizeof kBetweenColumns);
    if (head.hasField(i)) {
      to = writeTextAt<Escapes::kLineFeedsAndByteOne>(to, &cursor);
    }
  }
  const PhoneColumns& phones = phoneColumnsOf(texts, head);
  to = putBytes(to, phones.bytes, phones.length);
  line.skip(static_cast<size_t>(to - start));
  line.finish();
}

}  // namespace

void resetAddressState() { memset(addressAppInf, 0, sizeof addressAppInf); }

void convertAddress(const PalmDb* db, int verbose, int markDeleted,
                    int showAppInf) {
  if (!readAddressAppInf(db)) return;
  if (showAppInf) {
    writeOut(kAppInfTitle);
    dumpCategoryAppInf(addressAppInf, sizeof addressAppInf);
    dumpLabels();
  }
  const BlockTexts texts = findBlockTexts();
  phoneColumns.made = false;
  const RecordText deletedMark = {
      reinterpret_cast<const uint8_t*>(kDeletedMark),
      static_cast<uint32_t>(strlen(kDeletedMark))};
  const RecordText noMark = {deletedMark.bytes, 0};
  progressLine(verbose);
  for (int j = 0; j < db->nRec; ++j) {
    progressDot(verbose);
    RecInf rec;
    const uint8_t* bytes = nullptr;
    if (!findRecord(db, j, &rec, &bytes)) break;
    const bool deleted = markDeleted && (rec.attr & kDeletedAttr) != 0;
    printRecord(texts, bytes, rec.size, deleted ? deletedMark : noMark,
                rec.attr & kCategoryMask);
  }
  progressLine(verbose);
}
