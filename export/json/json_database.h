// The frame of every JSON document: the database's header, its categories
// when its kind has them, and its records in order, each with its index,
// attributes and unique id; the kind's own writer adds each record's
// fields.
//
//   {"header": {...},
//    "categories": [{"index": 0, "name": "Unfiled", "id": 0,
//                    "renamed": false}, ...],
//    "appInfo": {"size": 392, "data": "..."}, "sortInfo": null,
//                                 (kinds without a writer of their own)
//    "records": [
//     {"index": 0, "attributes": {...}, "category": {...},
//      "uniqueId": 1, ...}, ...]}
#ifndef QUORVEX_EXPORT_JSON_JSON_DATABASE_H_
#define QUORVEX_EXPORT_JSON_JSON_DATABASE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "export/app_info.h"
#include "export/export_job.h"
#include "export/json/json_writer.h"
#include "export/record_walk.h"
#include "records/record_cursor.h"

// What a kind's writer has at hand for each record.
struct JsonContext {
  JsonWriter* json;
  const ExportJob* job;
  const AppInfoBlock* appInfo;
  const CategoryNames* categories;
  std::string scratch;
  // Texts of the AppInfo block that a kind's writer decodes once, in its
  // prepare step, for all its records.
  std::vector<std::string> appInfoTexts;
  // For a character set of one byte per character, the table that turns
  // record bytes into JSON text directly; nullptr for the others.
  std::unique_ptr<JsonTextTable> textTable;
  // Whether records name their category.
  bool withCategories;
  // The members "attributes" and, when records name their category,
  // "category" of a record, for each value of its attribute byte: made for
  // the first record with that value, empty until then.
  std::string attributeMembers[256];

  // A member whose value is the text in UTF-8.
  void text(const JsonName& key, const RecordText& bytes);
  // The same for a field that may hold a name and its reading: the name,
  // and where there is a reading a member "keyReading" with it.
  void textAndReading(const JsonName& key, const RecordText& field);
  // A member whose value is a packed date as "YYYY-MM-DD" (the numbers as
  // the record holds them, real day or not), or null for no date; with
  // key nullptr, the value alone (an array element).
  void date(const char* key, uint16_t packed);
  // The members "attributes" and "category" of a record with attributes
  // attr. "category" holds the index and the name, the name null when the
  // database has no category names.
  const std::string& attributeMembersOf(uint8_t attr);
};

struct JsonKind {
  bool hasCategories;
  void (*prepare)(JsonContext& c);  // nullptr when there is nothing to do
  void (*fields)(JsonContext& c, const ExportRecord& record);
  // A kind without a writer of its own: its categories where its AppInfo
  // block starts with the category part, and its AppInfo and SortInfo
  // blocks whole in base64.
  bool raw = false;
  // Members of the document from the kind's AppInfo block, written after
  // the categories; nullptr when the kind has none.
  void (*appInfoMembers)(JsonContext& c) = nullptr;
};

bool writeJsonDatabase(const ExportJob& job, const JsonKind& kind,
                       std::string* error);

// The members "size" and "data" (the bytes in base64) of a record of a
// kind without a parser of its own.
void writeRawFields(JsonContext& c, const ExportRecord& record);

// The header object; also for the Doc document, which has no records.
void writeJsonHeader(JsonContext& c);

// Finishes the document: false, with *error saying why, when it could not
// be written.
bool finishJson(JsonWriter& json, std::string* error);

#endif  // QUORVEX_EXPORT_JSON_JSON_DATABASE_H_
