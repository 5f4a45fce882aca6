#include "export/vcard/card_files.h"

#include "export/item_files.h"

bool writeCardFiles(
    const ExportJob& job, ContentLine& line, const RecordUids& uids,
    const std::function<void(const ExportRecord& record)>& writeCard,
    const std::string& dir, bool replace, std::string* error) {
  ItemFiles files(dir, ".vcf", replace);
  if (!files.makeFolder(error)) return false;
  return forEachRecord(
      job,
      [&](const ExportRecord& record, std::string* why) {
        if (!files.start(why)) return false;
        line.restart(files.stream());
        writeCard(record);
        if (line.position() == 0) {
          files.drop();
          return true;
        }
        return line.finish(why) && files.finish(uids.last(), why);
      },
      error);
}
