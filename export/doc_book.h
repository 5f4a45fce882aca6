// The text of a Doc e-text (TEXt/REAd), record by record. Record 0 is the
// header, whose first 16-bit field says how the text records 1 on are
// stored: 1 plain, 2 PalmDoc-compressed. The text of one record runs
// straight on into the next.
#ifndef QUORVEX_EXPORT_DOC_BOOK_H_
#define QUORVEX_EXPORT_DOC_BOOK_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "export/export_job.h"

enum class DocCompression : uint16_t { kPlain = 1, kCompressed = 2 };

// Reads the header record. False, with *error saying why, when it cannot
// be read or names no known compression.
bool readDocCompression(const ExportJob& job, DocCompression* compression,
                        std::string* error);

// Calls text with the text of each record in turn, whatever its attribute
// bits, NUL bytes and carriage returns left out. False, with *error naming the
// record, when one cannot be read or expanded.
using DocTextSink = std::function<void(const uint8_t* text, size_t length)>;
bool forEachDocText(const ExportJob& job, DocCompression compression,
                    const DocTextSink& text, std::string* error);

#endif  // QUORVEX_EXPORT_DOC_BOOK_H_
