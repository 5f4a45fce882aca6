// The Doc document has the header, the book's title and compression and
// its whole text as one string, written record by record.
#include <cstring>
#include <memory>

#include "export/doc_book.h"
#include "export/json/json_database.h"
#include "export/json/json_kinds.h"
#include "export/text/text_pieces.h"

bool writeDocJson(const ExportJob& job, std::string* error) {
  DocCompression compression;
  // The compression is settled before the writer exists, so a book that fails here returns before
  // any JSON has been put out.
  if (!readDocCompression(job, &compression, error)) return false;
  std::unique_ptr<AppInfoBlock> appInfo(new AppInfoBlock);
  readAppInfoBlock(job.db, appInfo.get());
  CategoryNames noCategories{};
  JsonWriter json(job.out);
  JsonContext c{&json,
                &job,
                appInfo.get(),
                &noCategories,
                std::string(),
                {},
                JsonTextTable::of(*job.decoder),
                false,
                {}};
  json.startObject();
  writeJsonHeader(c);
  // The length comes from strlen, so DBName has to end in a zero byte.
  c.text("title",
         RecordText{reinterpret_cast<const uint8_t*>(job.db->DBName),
                    static_cast<uint32_t>(std::strlen(job.db->DBName))});
  json.key("compression");
  json.string(compression == DocCompression::kPlain ? "plain" : "palmdoc");
  json.key("text");
  json.beginString();
  TextPieces pieces(*job.decoder);
  // One TextPieces serves the whole walk, and c.scratch is emptied into the open JSON string after
  // each piece. Until endString() the callback may call nothing on the writer but appendString().
  const bool walked = forEachDocText(
      job, compression,
      [&](const uint8_t* text, size_t length) {
        pieces.decode(text, length, &c.scratch);
        json.appendString(c.scratch);
      },
      error);
  // The string and the object are still open here, so the document cannot be completed.
  if (!walked) return false;
  // What the decoder gives at the end belongs to the text too, and has to be appended before the
  // string is closed.
  pieces.finish(&c.scratch);
  json.appendString(c.scratch);
  json.endString();
  json.endObject();
  return finishJson(json, error);
}
