#include "convert/address.h"

#include <cstring>

#include "convert/category_appinf.h"
#include "convert/text_writer.h"
#include "output/error_stream.h"
#include "output/line_format.h"
#include "output/reserved_line.h"
#include "output/standard_output.h"
#include "pdb/record_buffer.h"
#include "records/address_record.h"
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

constexpr const char* kDeletedMark = "__DELETED__";
constexpr const char* kColumnOpen = "\"";
constexpr const char* kColumnEnd = "\",";
constexpr const char* kLastColumnEnd = "\"";

RecordText labelText(uint32_t slot) {
  return addressLabel(addressAppInf, sizeof addressAppInf, slot);
}

// The texts every line takes from the AppInfo block, found once.
struct BlockTexts {
  RecordText categories[kCategoryCount];
  RecordText phoneLabels[kPhoneKindCount];
  uint32_t longestPhoneLabel;
};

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
    printLine(kLabelLead, {k});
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
// it and escaped double at most, and the escaping may store a word past the
// last byte it writes.
size_t longestLine(const BlockTexts& texts, uint32_t size, const char* mark,
                   int category) {
  constexpr size_t kColumns = 1 + kAddressFieldCount + kPhoneCount;
  return strlen(mark) + texts.categories[category].length +
         kPhoneCount * size_t{texts.longestPhoneLabel} + 2 * size_t{size} +
         kColumns * (strlen(kColumnOpen) + strlen(kColumnEnd)) + 1 + kWordBytes;
}

void printRecord(const BlockTexts& texts, const uint8_t* bytes, uint32_t size,
                 const char* mark, int category) {
  const AddressEntry entry = parseAddress(bytes, size);
  category %= kCategoryCount;
  ReservedLine line(longestLine(texts, size, mark, category));
  line.put(kColumnOpen);
  line.put(mark);
  const RecordText& name = texts.categories[category];
  line.put(name.bytes, name.length);
  line.put(kColumnEnd);
  for (int i = 0; i < kAddressFieldCount; ++i) {
    line.put(kColumnOpen);
    writeEscapedText(line, entry.fields[i], true, bytes + size);
    line.put(kColumnEnd);
  }
  for (int i = 0; i < kPhoneCount; ++i) {
    const RecordText& label = texts.phoneLabels[entry.phoneKind(i)];
    line.put(kColumnOpen);
    line.put(label.bytes, label.length);
    line.put(i + 1 < kPhoneCount ? kColumnEnd : kLastColumnEnd);
  }
  line.putByte('\n');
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
  progressLine(verbose);
  for (int j = 0; j < db->nRec; ++j) {
    progressDot(verbose);
    RecInf rec;
    if (!fetchRecord(db, j, &rec)) break;
    const bool deleted = markDeleted && (rec.attr & kDeletedAttr) != 0;
    // fetchRecord reads no record larger than recordBuffer.
    printRecord(texts, recordBuffer, rec.size, deleted ? kDeletedMark : "",
                rec.attr & kCategoryMask);
  }
  progressLine(verbose);
}
