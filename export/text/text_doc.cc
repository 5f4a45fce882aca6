/*
 * Decodes a Doc book piece by piece through one TextPieces, which holds back a character cut at a
 * piece's end.
 */
#include "export/doc_book.h"
#include "export/output_sink.h"
#include "export/text/text_kinds.h"
#include "export/text/text_pieces.h"

bool writeDocText(const ExportJob& job, std::string* error) {
  DocCompression compression;
  if (!readDocCompression(job, &compression, error)) return false;
  OutputSink sink(job.out);
  std::string text;
  TextPieces pieces(*job.decoder);
  const bool walked = forEachDocText(
      job, compression,
      [&](const uint8_t* bytes, size_t length) {
        pieces.decode(bytes, length, &text);
        sink.put(text);
      },
      error);
  if (!walked) return false;
  // Only now is it known that no further bytes will complete a held-back character.
  pieces.finish(&text);
  sink.put(text);
  return sink.finish(error);
}
