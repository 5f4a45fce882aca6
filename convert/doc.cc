// Record 0 of a Doc e-text is its header; only its first field, the
// big-endian compression type, is read. Records 1 to nRec - 1 hold the text
// in order, each stored plain or PalmDoc-compressed; the text of one record
// runs straight on into the next.
#include "convert/doc.h"

#include <cstring>

#include "output/error_stream.h"
#include "output/format_writer.h"
#include "output/line_format.h"
#include "output/standard_output.h"
#include "palmdoc/doc_decompress.h"
#include "palmdoc/doc_text.h"
#include "walk/record_buffer.h"
#include "walk/record_walk.h"

namespace {

constexpr uint16_t kPlainText = 1;
constexpr uint16_t kCompressedText = 2;

constexpr LineFormat kTitleLine = lineFormat("==== Doc == DBName: %s ====\n");
constexpr LineFormat kDeletedLine = lineFormat("%s\n");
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

bool shownAsDeleted(const RecInf& rec, int markDeleted) {
  return markDeleted && (rec.attr & kDeletedAttr);
}

// Converts text record j. Its text goes straight into the free end of the
// output buffer: a plain record is read there, a compressed one is read into
// recordBuffer and expanded there; the NULs and carriage returns are then
// squeezed out in place. Only the text of a record that converts is taken
// into the output. False when the walk ends here, after the error line.
bool convertText(const PalmDb* db, int j, uint16_t type, int markDeleted) {
  RecInf rec;
  if (getRecInf(db, static_cast<int16_t>(j), &rec) != 0) {
    printErr(kRecInfErrorFormat, kProgramName, j);
    return false;
  }
  uint8_t* const text =
      outputRoom(type == kPlainText ? kRecordBufferSize : kDocBufferSize);
  uint8_t* const record = type == kPlainText ? text : recordBuffer;
  if (readRecordOf(db, &rec, record, kRecordBufferSize) != 0) {
    printErr(kRecordErrorFormat, kProgramName, j);
    return false;
  }
  if (shownAsDeleted(rec, markDeleted)) {
    printFormat<kDeletedLine>(textValue(kDeletedMark));
    return true;
  }
  int32_t n = static_cast<int32_t>(rec.size);
  if (type == kCompressedText) {
    n = decompressDoc(recordBuffer, rec.size, text, kDocTextCapacity);
    if (n < 0) {
      printErr(kExpandError, kProgramName);
      return false;
    }
  }
  takeOutput(dropNulsAndReturns(text, static_cast<size_t>(n)));
  return true;
}

}  // namespace

void resetDocState(uint8_t fill) {
  memset(outputRoom(kOutputBufferSize), fill, kOutputBufferSize);
}

void convertDoc(const PalmDb* db, int verbose, int markDeleted) {
  RecInf rec;
  if (!fetchRecord(db, 0, &rec)) return;
  const uint16_t type = compressionType(rec);
  if (type != kPlainText && type != kCompressedText) {
    printErr(kInvalidTypeError, kProgramName);
    return;
  }
  printFormat<kTitleLine>(textValue(db->DBName));

  progressLine(verbose);
  for (int j = 1; j < db->nRec; ++j) {
    progressDot(verbose);
    if (!convertText(db, j, type, markDeleted)) break;
  }
  progressLine(verbose);
}
