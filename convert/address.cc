#include "convert/address.h"

#include <cstring>

#include "convert/category_appinf.h"
#include "convert/record_cursor.h"
#include "records/record_walk.h"
#include "convert/text_writer.h"
#include "pdb/record_buffer.h"
#include "output/error_stream.h"
#include "output/standard_output.h"

namespace {

// The AppInfo block: the category part, seven bytes nobody reads, then the
// label table of 16-byte slots, each a text ended by a NUL. A valid block
// fits this buffer; the bytes past its end stay zero.
constexpr uint32_t kAddressAppInfSize = 1024;
uint8_t addressAppInf[kAddressAppInfSize];

constexpr uint32_t kLabelTableOffset = 282;
constexpr uint32_t kLabelSize = 16;
constexpr int kLabelSlotLimit = 64;
// The label dump ends at the first slot that starts with a control byte.
constexpr uint8_t kFirstLabelByte = 0x20;

// A record: the five 3-bit phone label kinds in the low 4-bit groups of a
// 32-bit word, the mask of present fields, one unused byte, then the texts
// of the present fields in field order, each ended by a NUL.
constexpr int kFieldCount = 19;
constexpr int kPhoneCount = 5;
constexpr uint32_t kUnusedSize = 1;
constexpr int kPhoneKindBits = 4;
constexpr uint32_t kPhoneKindMask = 7;
// Label slot of each phone label kind.
constexpr uint32_t phoneLabelMap[kPhoneKindMask + 1] = {3, 4,  5,  6,
                                                        7, 19, 20, 21};

constexpr const char* kAppInfTitle =
    "==== Address AppInf =================================\n";
constexpr const char* kLabelFormat = "  category2% 3d: ";
// Ends without a line feed, like kAppInfErrorFormat.
constexpr const char* kNoAppInfFormat = "%s: error: no valid AppInf";

constexpr const char* kDeletedMark = "__DELETED__";
constexpr const char* kFirstColumnFormat = "\"%s";
constexpr const char* kColumnOpen = "\"";
constexpr const char* kColumnEnd = "\",";
constexpr const char* kLastColumnEnd = "\"";

uint32_t labelOffset(uint32_t slot) {
  return kLabelTableOffset + kLabelSize * slot;
}

RecordText labelText(uint32_t slot) {
  return appInfText(addressAppInf, sizeof addressAppInf, labelOffset(slot));
}

// A slot is shown only when it starts inside the buffer; the last such slot
// is cut at the buffer's end.
void dumpLabels() {
  for (int k = 0; k < kLabelSlotLimit; ++k) {
    const uint32_t offset = labelOffset(static_cast<uint32_t>(k));
    if (offset >= sizeof addressAppInf) return;
    if (addressAppInf[offset] < kFirstLabelByte) return;
    printOut(kLabelFormat, k);
    writeText(labelText(static_cast<uint32_t>(k)));
    printOut("\n");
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

// Everything comes from the record's own bytes: a word the record does not
// hold reads as 0, a field past its end is empty, a text without its NUL
// ends at the record's end.
void printRecord(const uint8_t* bytes, uint32_t size, const char* mark,
                 int category) {
  printOut(kFirstColumnFormat, mark);
  writeText(categoryName(addressAppInf, sizeof addressAppInf, category));
  printOut("%s", kColumnEnd);

  RecordCursor cursor(bytes, size);
  uint32_t phoneLabelKinds = 0;
  uint32_t fieldMask = 0;
  cursor.readBE32(&phoneLabelKinds);
  cursor.readBE32(&fieldMask);
  cursor.skip(kUnusedSize);
  for (int i = 0; i < kFieldCount; ++i) {
    printOut("%s", kColumnOpen);
    if (fieldMask & (1u << i)) writeEscapedText(cursor.takeText(), true);
    printOut("%s", kColumnEnd);
  }

  for (int i = 0; i < kPhoneCount; ++i) {
    const uint32_t kind =
        (phoneLabelKinds >> (kPhoneKindBits * i)) & kPhoneKindMask;
    printOut("%s", kColumnOpen);
    writeText(labelText(phoneLabelMap[kind]));
    printOut("%s", i + 1 < kPhoneCount ? kColumnEnd : kLastColumnEnd);
  }
  printOut("\n");
}

}  // namespace

void resetAddressState() { memset(addressAppInf, 0, sizeof addressAppInf); }

void convertAddress(const PalmDb* db, int verbose, int markDeleted,
                    int showAppInf) {
  if (!readAddressAppInf(db)) return;
  if (showAppInf) {
    printOut("%s", kAppInfTitle);
    dumpCategoryAppInf(addressAppInf, sizeof addressAppInf);
    dumpLabels();
  }
  progressLine(verbose);
  for (int j = 0; j < db->nRec; ++j) {
    progressDot(verbose);
    RecInf rec;
    if (!fetchRecord(db, j, &rec)) break;
    const bool deleted = markDeleted && (rec.attr & kDeletedAttr) != 0;
    // fetchRecord reads no record larger than recordBuffer.
    printRecord(recordBuffer, rec.size, deleted ? kDeletedMark : "",
                rec.attr & kCategoryMask);
  }
  progressLine(verbose);
}
