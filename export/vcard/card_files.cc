/*
 * Drives a card writer over the records, into one document or a file per card. The callback must
 * write through the same line that is passed here, since its end and position are read from it.
 */
#include "export/vcard/card_files.h"

#include "export/item_files.h"

bool writeCards(const ExportJob& job, ContentLine& line,
                const WriteCard& writeCard, std::string* error) {
  return forEachRecord(
             job,
             [&](const ExportRecord& record, std::string*) {
               writeCard(record);
               return true;
             },
             error) &&
         line.finish(error);
}

bool writeCardFiles(const ExportJob& job, ContentLine& line,
                    const RecordUids& uids, const WriteCard& writeCard,
                    const std::string& dir, bool replace, std::string* error) {
  return writeItemFiles(
      job, line, dir, ".vcf", replace,
      [&](const ExportRecord& record) {
        // The callback returns nothing, so the line's position tells whether it wrote a card.
        writeCard(record);
        return line.position() != 0;
      },
      [&] { return uids.last(); }, error);
}
