#include "convert/address.h"

#include <cstring>

#include "convert/category_appinf.h"
#include "records/record_walk.h"
#include "convert/text_writer.h"
#include "pdb/record_buffer.h"
#include "records/address_record.h"
#include "output/error_stream.h"
#include "output/standard_output.h"

namespace {

// A valid AppInfo block fits this buffer; the bytes past its end stay zero.
constexpr uint32_t kAddressAppInfSize = 1024;
uint8_t addressAppInf[kAddressAppInfSize];

// The label dump ends at the first slot that starts with a control byte.
constexpr uint8_t kFirstLabelByte = 0x20;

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

RecordText labelText(uint32_t slot) {
  return addressLabel(addressAppInf, sizeof addressAppInf, slot);
}

// A slot is shown only when it starts inside the buffer; the last such slot
// is cut at the buffer's end.
void dumpLabels() {
  for (int k = 0; k < kAddressLabelSlotLimit; ++k) {
    const uint32_t offset = addressLabelOffset(static_cast<uint32_t>(k));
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

void printRecord(const uint8_t* bytes, uint32_t size, const char* mark,
                 int category) {
  printOut(kFirstColumnFormat, mark);
  writeText(categoryName(addressAppInf, sizeof addressAppInf, category));
  printOut("%s", kColumnEnd);

  const AddressEntry entry = parseAddress(bytes, size);
  for (int i = 0; i < kAddressFieldCount; ++i) {
    printOut("%s", kColumnOpen);
    writeEscapedText(entry.fields[i], true);
    printOut("%s", kColumnEnd);
  }

  for (int i = 0; i < kPhoneCount; ++i) {
    printOut("%s", kColumnOpen);
    writeText(labelText(phoneKindLabelSlot(entry.phoneKind(i))));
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
