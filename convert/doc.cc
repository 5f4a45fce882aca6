// Record 0 of a Doc e-text is its header; only its first field, the
// big-endian compression type, is read. Records 1 to nRec - 1 hold the text
// in order, each stored plain or PalmDoc-compressed; the text of one record
// runs straight on into the next.
#include "convert/doc.h"

#include "convert/doc_text.h"
#include "convert/expand_queue.h"
#include "convert/record_walk.h"
#include "pdb/record_buffer.h"
#include "reports/output.h"

namespace {

constexpr uint16_t kPlainText = 1;
constexpr uint16_t kCompressedText = 2;

constexpr const char* kTitleFormat = "==== Doc == DBName: %s ====\n";
constexpr const char* kDeletedFormat = "%s\n";
constexpr const char* kDeletedMark = "__DELETED__";
constexpr const char* kInvalidTypeError =
    "%s: error: invalid compressed type\n";
constexpr const char* kExpandError =
    "%s: error: cannnot convert compressed DOC\n";

// A header record of one byte has a type of that byte times 256.
uint16_t compressionType(const RecInf& header) {
  if (header.size < 2) return static_cast<uint16_t>(recordBuffer[0] << 8);
  return getBE16(recordBuffer);
}

// One walk over the text records: reading them into free slots ahead of
// what is written, and writing each slot's record in turn.
struct DocWalk {
  const PalmDb* db;
  uint16_t type;
  int markDeleted;
  int next;  // the next record to read; nRec once reading has stopped

  bool shownAsDeleted(const RecInf& rec) const {
    return markDeleted && (rec.attr & kDeletedAttr);
  }

  // Reads up to the end of the database or the first record that cannot be
  // read. A slot expands when its record is compressed text that is not to
  // be shown as deleted.
  void readAhead() {
    ExpandSlot* slot;
    while (next < db->nRec && (slot = freeSlot()) != nullptr) {
      slot->fetch = fetchRecordInto(db, next, &slot->rec, slot->record,
                                    sizeof slot->record);
      slot->expand = slot->fetch == Fetch::kRead && type == kCompressedText &&
                     !shownAsDeleted(slot->rec);
      queueSlot();
      next = slot->fetch == Fetch::kRead ? next + 1 : db->nRec;
    }
  }

  // Prints what text record j, in its slot, comes to; false when the walk
  // ends with it.
  bool writeRecord(ExpandSlot& slot, int j) const {
    if (slot.fetch != Fetch::kRead) {
      reportFetchFailure(slot.fetch, j);
      return false;
    }
    if (shownAsDeleted(slot.rec)) {
      printOut(kDeletedFormat, kDeletedMark);
      return true;
    }
    if (type == kPlainText) {
      writeOutInPlace(slot.record,
                      dropNulsAndReturns(slot.record, slot.rec.size));
      return true;
    }
    if (slot.textLength < 0) {
      printErr(kExpandError, kProgramName);
      return false;
    }
    writeOutInPlace(slot.text, static_cast<size_t>(slot.textLength));
    return true;
  }
};

}  // namespace

void resetDocState(uint8_t fill) { fillSlots(fill); }

void convertDoc(const PalmDb* db, int verbose, int markDeleted) {
  RecInf rec;
  if (!fetchRecord(db, 0, &rec)) return;
  const uint16_t type = compressionType(rec);
  if (type != kPlainText && type != kCompressedText) {
    printErr(kInvalidTypeError, kProgramName);
    return;
  }
  printOut(kTitleFormat, db->DBName);
  if (type == kCompressedText) startExpandHelpers();

  // The records are read ahead of what is written, but the walk prints
  // exactly what, and when, a walk that reads each record just before it
  // writes it would: the mark of record j before its text or error line.
  // Texts are written from their slots, which are refilled only once
  // standard output no longer holds them.
  DocWalk walk{db, type, markDeleted, 1};
  progressLine(verbose);
  for (int j = 1; j < db->nRec; ++j) {
    if (allSlotsWritten()) {
      flushOutput();
      releaseWrittenSlots();
    }
    walk.readAhead();
    progressDot(verbose);
    ExpandSlot* slot = nextSlotToWrite();
    const bool goOn = walk.writeRecord(*slot, j);
    markSlotWritten();
    if (!outputHoldsBytesInPlace()) releaseWrittenSlots();
    if (!goOn) break;
  }
  flushOutput();
  emptyQueue();
  progressLine(verbose);
}
