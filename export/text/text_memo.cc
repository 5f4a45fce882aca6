/*
 * Builds each memo in one reused buffer, marker line first, and hands it to the sink whole.
 */
#include "export/output_sink.h"
#include "export/record_walk.h"
#include "export/text/text_kinds.h"
#include "records/memo_record.h"

bool writeMemoText(const ExportJob& job, std::string* error) {
  OutputSink sink(job.out);
  std::string text;
  const bool walked = forEachRecord(
      job,
      [&](const ExportRecord& r, std::string*) {
        text.clear();
        if (r.deleted()) text = "__DELETED__\n";
        const RecordText memo = memoText(r.bytes, r.size);
        job.decoder->appendUtf8(memo.bytes, memo.length, &text);
        // The first line feed ends the memo's last line, the second makes the empty line.
        text += "\n\n";
        sink.put(text);
        return true;
      },
      error);
  return walked && sink.finish(error);
}
