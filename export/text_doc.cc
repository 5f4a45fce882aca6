/*
 * Writes a Doc book piece by piece through one reused buffer. writeString reports no failure, so
 * finishText looks at the stream once, after the last piece.
 */
#include "export/doc_book.h"
#include "export/text_kinds.h"
#include "export/text_output.h"

bool writeDocText(const ExportJob& job, std::string* error) {
  DocCompression compression;
  if (!readDocCompression(job, &compression, error)) return false;
  std::string text;
  const bool walked = forEachDocText(
      job, compression,
      [&](const uint8_t* bytes, size_t length) {
        text.clear();
        job.decoder->appendUtf8(bytes, length, &text);
        writeString(job.out, text);
      },
      error);
  return walked && finishText(job.out, error);
}
