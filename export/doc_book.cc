/*
 * Checks how a Doc book's text is stored, then passes that text on record by record. Callers take
 * the compression from readDocCompression and give it to forEachDocText, which expands a record if
 * needed, strips it in place and hands it to the sink. Plain text is changed inside the walk's
 * buffer, expanded text in one shared static buffer.
 */
#include "export/doc_book.h"

#include "export/record_walk.h"
#include "palmdoc/doc_decompress.h"
#include "palmdoc/doc_text.h"
#include "pdb/byte_order.h"

namespace {

// The most the decoder may write for one record.
constexpr int16_t kExpandedTextCapacity = 32767;
// Overwritten by the next compressed record, so a sink must copy what it wants to keep, and two
// walks must not run at once.
uint8_t expandedText[kExpandedTextCapacity];

}  // namespace

bool readDocCompression(const ExportJob& job, DocCompression* compression,
                        std::string* error) {
  ExportRecord header;
  if (job.db->nRec < 1) {
    *error = "no header record: not a Doc e-text";
    return false;
  }
  if (!fetchExportRecord(job.db, 0, &header, error)) return false;
  // A header under two bytes gives type 0, which the check below refuses.
  const uint16_t type = header.size >= 2 ? getBE16(header.bytes) : 0;
  if (type != static_cast<uint16_t>(DocCompression::kPlain) &&
      type != static_cast<uint16_t>(DocCompression::kCompressed)) {
    *error = "unknown Doc compression type " + std::to_string(type);
    return false;
  }
  *compression = static_cast<DocCompression>(type);
  return true;
}

bool forEachDocText(const ExportJob& job, DocCompression compression,
                    const DocTextSink& text, std::string* error) {
  // Readers show every text record, whatever its attribute bits: a record
  // marked deleted is still part of the book.
  ExportSettings everyRecord = *job.settings;
  everyRecord.includeDeleted = true;
  ExportJob book = job;
  book.settings = &everyRecord;
  return forEachRecord(
      book,
      [&](const ExportRecord& r, std::string*) {
        // The walk's buffer is ours until the next record.
        uint8_t* bytes = const_cast<uint8_t*>(r.bytes);
        size_t length = r.size;
        if (compression == DocCompression::kCompressed) {
          const int32_t n = decompressDoc(r.bytes, r.size, expandedText,
                                          kExpandedTextCapacity);
          if (n < 0) {
            // A damaged record is reported and skipped; returning true lets the walk go on to the
            // next one.
            reportUnreadableRecords(job, r.index, r.index,
                                    "the compressed text is damaged; left out");
            return true;
          }
          bytes = expandedText;
          length = static_cast<size_t>(n);
        }
        text(bytes, dropNulsAndReturns(bytes, length));
        return true;
      },
      error, 1);
}
