#include "export/doc_book.h"
#include "export/text/text_kinds.h"
#include "export/text/text_output.h"
#include "export/text/text_pieces.h"

bool writeDocText(const ExportJob& job, std::string* error) {
  DocCompression compression;
  if (!readDocCompression(job, &compression, error)) return false;
  std::string text;
  TextPieces pieces(*job.decoder);
  const bool walked = forEachDocText(
      job, compression,
      [&](const uint8_t* bytes, size_t length) {
        pieces.decode(bytes, length, &text);
        writeString(job.out, text);
      },
      error);
  if (!walked) return false;
  pieces.finish(&text);
  writeString(job.out, text);
  return finishText(job.out, error);
}
