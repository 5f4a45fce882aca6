// Record 0 of a Doc e-text is its header; only its first field, the
// big-endian compression type, is read. Records 1 to nRec - 1 hold the text
// in order, each stored plain or PalmDoc-compressed; the text of one record
// runs straight on into the next.
#include "convert/doc.h"

#include <cstring>

#include "convert/doc_decompress.h"
#include "output/error_stream.h"
#include "output/line_format.h"
#include "output/standard_output.h"
#include "pdb/record_buffer.h"
#include "records/record_walk.h"

namespace {

constexpr uint16_t kPlainText = 1;
constexpr uint16_t kCompressedText = 2;

// The text of the compressed record in hand and the NUL after it.
uint8_t docBuffer[kDocBufferSize];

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

const uint8_t* findByte(const uint8_t* from, const uint8_t* end, uint8_t b) {
  const void* found = memchr(from, b, static_cast<size_t>(end - from));
  return found != nullptr ? static_cast<const uint8_t*>(found) : end;
}

// Writes n bytes of text, leaving out NULs and carriage returns. A line feed
// goes out as the byte it is, standard output being untranslated, so only
// NULs and carriage returns split the text into pieces.
void writeText(const uint8_t* text, size_t n) {
  const uint8_t* const end = text + n;
  const uint8_t* nul = findByte(text, end, '\0');
  const uint8_t* cr = findByte(text, end, '\r');
  const uint8_t* piece = text;
  for (;;) {
    const uint8_t* stop = nul < cr ? nul : cr;
    writeOut(piece, static_cast<size_t>(stop - piece));
    if (stop == end) return;
    piece = stop + 1;
    if (stop == nul) {
      nul = findByte(piece, end, '\0');
    } else {
      cr = findByte(piece, end, '\r');
    }
  }
}

// Converts one text record already in recordBuffer; false when a compressed
// record does not expand, after its error line.
bool convertText(const RecInf& rec, uint16_t type) {
  if (type == kPlainText) {
    writeText(recordBuffer, rec.size);
    return true;
  }
  const int32_t n =
      decompressDoc(recordBuffer, rec.size, docBuffer, kDocTextCapacity);
  if (n < 0) {
    printErr(kExpandError, kProgramName);
    return false;
  }
  docBuffer[n] = '\0';
  writeText(docBuffer, static_cast<size_t>(n));
  return true;
}

}  // namespace

void resetDocState(uint8_t fill) { memset(docBuffer, fill, sizeof docBuffer); }

void convertDoc(const PalmDb* db, int verbose, int markDeleted) {
  RecInf rec;
  if (!fetchRecord(db, 0, &rec)) return;
  const uint16_t type = compressionType(rec);
  if (type != kPlainText && type != kCompressedText) {
    printErr(kInvalidTypeError, kProgramName);
    return;
  }
  printLine(kTitleLine, {db->DBName});

  progressLine(verbose);
  for (int j = 1; j < db->nRec; ++j) {
    progressDot(verbose);
    if (!fetchRecord(db, j, &rec)) break;
    if (markDeleted && (rec.attr & kDeletedAttr)) {
      printLine(kDeletedLine, {kDeletedMark});
      continue;
    }
    if (!convertText(rec, type)) break;
  }
  progressLine(verbose);
}
