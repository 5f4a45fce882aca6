/*
 * Builds the JSON document around the records of any kind of database. writeJsonDatabase reads the
 * AppInfo block and the category names, sets up one JsonContext and runs the kind's prepare step.
 * It then writes the header, the categories, the kind's own members and the records, calling
 * kind.fields inside each record's object. The context's scratch string is shared by the text and
 * base64 writers, so its content lasts only until the next of them runs. Text goes straight
 * through textTable where there is one, and otherwise through the job's decoder.
 */
#include "export/json/json_database.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "calendar/civil_time.h"
#include "export/base64.h"
#include "export/digits.h"
#include "export/json/json_kinds.h"
#include "pdb/palm_time.h"
#include "records/packed_date.h"

namespace {

struct AttributeName {
  uint16_t bit;
  const char* name;
};

// The database attribute bits that Palm OS defines.
const AttributeName kDatabaseAttributes[] = {
    {0x0001, "resource"},
    {0x0002, "read-only"},
    {0x0004, "appinfo-dirty"},
    {0x0008, "backup"},
    {0x0010, "ok-to-install-newer"},
    {0x0020, "reset-after-install"},
    {0x0040, "copy-prevention"},
    {0x0080, "stream"},
    {0x0100, "hidden"},
    {0x0200, "launchable-data"},
    {0x0400, "recyclable"},
    {0x0800, "bundle"},
    {0x8000, "open"},
};

// Flag bits of a record's attribute byte, along with kDeletedAttr; the bits under kCategoryMask
// hold the category index.
constexpr uint8_t kDirtyAttr = 0x40;
constexpr uint8_t kBusyAttr = 0x20;
constexpr uint8_t kSecretAttr = 0x10;

// Gives a time twice, as readable UTC and as the Palm number, which is turned back from the Unix
// time. Zero means no time: "utc" is then null and "palm" still 0.
void writeTime(JsonContext& c, const char* key, int32_t unixTime) {
  JsonWriter& json = *c.json;
  const uint32_t palm = unixToPalmTime(unixTime);
  json.key(key);
  json.startObject();
  json.key("utc");
  if (palm == 0) {
    json.null();
  } else {
    // The Palm time counts unsigned seconds from 1904.
    const int64_t seconds = static_cast<int64_t>(palm) - kPalmEpochOffset;
    const CivilTime t = civilFromSeconds(seconds);
    // Palm times lie between 1904 and 2040: no part is negative.
    const int parts[] = {t.year, t.month, t.day, t.hour, t.minute, t.second};
    // The character at i follows part i, so 1999, 2, 3, 4, 5, 6 comes out as 1999-02-03T04:05:06Z.
    const char kAfter[] = "--T::Z";
    char text[6 * kNumberTextSize + 1];
    char* end = text;
    for (int i = 0; i < 6; ++i) {
      end = putDigits(static_cast<uint64_t>(parts[i]), i == 0 ? 4 : 2, end);
      *end++ = kAfter[i];
    }
    *end = '\0';
    json.string(text);
  }
  json.key("palm");
  json.number(palm);
  json.endObject();
}

// The name ends at its first NUL byte, so it has to be terminated; writeCode takes a fixed number
// of bytes instead.
void writeName(JsonContext& c, const JsonName& key, const char* name) {
  c.text(key, RecordText{reinterpret_cast<const uint8_t*>(name),
                         static_cast<uint32_t>(std::strlen(name))});
}

// A type or creator: its four bytes as stored, NUL bytes included.
void writeCode(JsonContext& c, const JsonName& key, const char* code) {
  c.text(key, RecordText{reinterpret_cast<const uint8_t*>(code), kCodeSize});
}

// A block of the file in base64 with its size, read a piece at a time;
// null when the database has none. A block the file holds only in part
// gives the bytes it holds, and its size says how many.
void writeBlock(JsonContext& c, const char* key, uint32_t offset,
                uint32_t size) {
  JsonWriter& json = *c.json;
  const PalmDb& db = *c.job->db;
  json.key(key);
  if (offset == 0 || size == 0) {
    json.null();
    return;
  }
  // The offset is tested first because the difference on the next line only makes sense for an
  // offset within the file. A block of 392 bytes at offset 900 in a file of 1000 is cut to 100.
  if (offset > db.fileSize) size = 0;
  if (size > db.fileSize - offset) size = db.fileSize - offset;
  // A multiple of 3, so that the pieces' base64 joins up without padding.
  uint8_t piece[3 * 1024];
  c.scratch.clear();
  uint32_t done = 0;
  while (done < size) {
    // Only the last piece may be shorter, and padding does no harm there: 4000 bytes are read as
    // 3072 and 928.
    const uint32_t n = size - done < sizeof piece ? size - done : sizeof piece;
    // A failed read ends the block early without failing the export; "size" then reports done, the
    // bytes that "data" really holds.
    if (readFileBytes(&db, offset + done, piece, n) != 0) break;
    appendBase64(piece, n, &c.scratch);
    done += n;
  }
  json.startObject();
  json.key("size");
  json.number(done);
  json.key("data");
  json.string(c.scratch);
  json.endObject();
}

void writeCategories(JsonContext& c) {
  JsonWriter& json = *c.json;
  const CategoryNames& names = *c.categories;
  json.key("categories");
  if (!names.present) {
    json.null();
    return;
  }
  json.startArray();
  for (int i = 0; i < kCategoryCount; ++i) {
    // Unnamed categories are left out, so readers have to match records by "index" and not by
    // position in the array.
    if (names.names[i].empty()) continue;
    json.startObject();
    json.key("index");
    json.number(i);
    json.key("name");
    json.string(names.names[i]);
    json.key("id");
    json.number(names.ids[i]);
    json.key("renamed");
    // Bit i belongs to category i: a value of 5 marks categories 0 and 2 as renamed.
    json.boolean((names.renamed >> i) & 1);
    json.endObject();
  }
  json.endArray();
}

std::string boolean(bool value) { return value ? "true" : "false"; }

void writeResource(JsonContext& c, const ExportRecord& r) {
  JsonWriter& json = *c.json;
  // The type is taken apart from the high byte down, whatever the byte order of the machine:
  // 0x41424344 gives "ABCD".
  const uint8_t type[kCodeSize] = {static_cast<uint8_t>(r.entry.type >> 24),
                                   static_cast<uint8_t>(r.entry.type >> 16),
                                   static_cast<uint8_t>(r.entry.type >> 8),
                                   static_cast<uint8_t>(r.entry.type)};
  c.text("type", RecordText{type, kCodeSize});
  json.key("id");
  json.number(r.entry.id);
}

}  // namespace

// bytes must not point into scratch, which is cleared before the decoder reads them.
void JsonContext::text(const JsonName& key, const RecordText& bytes) {
  if (textTable != nullptr) {
    json->stringMember(key, *textTable, bytes.bytes, bytes.length);
    return;
  }
  scratch.clear();
  job->decoder->appendUtf8(bytes.bytes, bytes.length, &scratch);
  json->key(key);
  json->string(scratch);
}

void JsonContext::textAndReading(const JsonName& key, const RecordText& field) {
  const NameAndReading split = splitReading(field);
  text(key, split.name);
  if (!split.hasReading) return;
  // The reading's key is built from the field's own: "lastName" gives "lastNameReading". In a
  // phone or custom field, where the key is "value", it is "valueReading".
  const std::string readingKey = std::string(key.text, key.length) + "Reading";
  json->key(readingKey.c_str(), readingKey.size());
  if (textTable != nullptr) {
    json->string(*textTable, split.reading.bytes, split.reading.length);
    return;
  }
  scratch.clear();
  job->decoder->appendUtf8(split.reading.bytes, split.reading.length, &scratch);
  json->string(scratch);
}

void JsonContext::date(const char* key, uint16_t packed) {
  if (key != nullptr) json->key(key);
  if (packed == kNoDate) {
    json->null();
    return;
  }
  const CivilDay d = unpackDate(packed);
  char text[kDateTextSize];
  putDashedDate(d.year, d.month, d.day, text);
  json->string(text);
}

// Builds the text once for each attribute value and returns a reference into the context. The
// category name is part of it, so categories and withCategories have to be settled before the
// first call. An attribute of 0x43, with 0x0F as the category mask, is a dirty record in category
// 3.
const std::string& JsonContext::attributeMembersOf(uint8_t attr) {
  std::string& members = attributeMembers[attr];
  // A finished text starts with the "attributes" member and is never empty, so empty can stand for
  // not made yet.
  if (!members.empty()) return members;
  const std::string flags =
      "{" + JsonWriter::member("deleted", boolean(attr & kDeletedAttr)) + "," +
      JsonWriter::member("dirty", boolean(attr & kDirtyAttr)) + "," +
      JsonWriter::member("busy", boolean(attr & kBusyAttr)) + "," +
      JsonWriter::member("secret", boolean(attr & kSecretAttr)) + "}";
  members = JsonWriter::member("attributes", flags);
  if (!withCategories) return members;
  const int index = attr & kCategoryMask;
  // null means that the database has no category names at all; a single unnamed category gives an
  // empty string.
  const std::string name = categories->present
                               ? JsonWriter::quoted(categories->names[index])
                               : std::string("null");
  members +=
      "," +
      JsonWriter::member(
          "category", "{" + JsonWriter::member("index", std::to_string(index)) +
                          "," + JsonWriter::member("name", name) + "}");
  return members;
}

void writeJsonHeader(JsonContext& c) {
  JsonWriter& json = *c.json;
  const PalmDb& db = *c.job->db;
  json.key("header");
  json.startObject();
  writeName(c, "name", db.DBName);
  json.key("attributes");
  json.startArray();
  for (const AttributeName& a : kDatabaseAttributes) {
    if (db.flag & a.bit) json.string(a.name);
  }
  json.endArray();
  json.key("attributeBits");
  json.number(db.flag);
  json.key("version");
  json.number(db.version);
  writeTime(c, "created", db.createDate);
  writeTime(c, "modified", db.modifyDate);
  writeTime(c, "backedUp", db.backupDate);
  json.key("modificationNumber");
  json.number(db.modificationNum);
  writeCode(c, "type", db.type);
  writeCode(c, "creator", db.creator);
  json.key("uniqueIdSeed");
  json.number(db.uniqueIdSeed);
  json.key("appInfoSize");
  if (db.appInfOffset == 0) {
    json.null();
  } else {
    json.number(c.appInfo->size);
  }
  json.key("records");
  json.number(db.nRec);
  // Both members are left out when the job names no character set.
  if (c.job->charset != nullptr) {
    json.key("charset");
    json.string(c.job->charset);
    json.key("charsetFrom");
    json.string(c.job->charsetFromTexts ? "texts" : "option");
  }
  json.endObject();
}

bool finishJson(JsonWriter& json, std::string* error) {
  return json.finish(error);
}

// Returns false with the document unfinished when the walk over the records fails, and otherwise
// whatever finishJson reports.
bool writeJsonDatabase(const ExportJob& job, const JsonKind& kind,
                       std::string* error) {
  std::unique_ptr<AppInfoBlock> appInfo(new AppInfoBlock);
  readAppInfoBlock(job.db, appInfo.get());
  CategoryNames categories = readCategoryNames(*appInfo, *job.decoder);
  // A raw kind cannot know beforehand whether it has categories, so the AppInfo block decides; a
  // resource database of such a kind has none.
  const bool hasCategories =
      kind.hasCategories || (kind.raw && job.db->isResourceDb == 0 &&
                             startsWithCategoryPart(*appInfo));
  if (!hasCategories) categories.present = false;
  JsonWriter json(job.out);
  // Filled by position: a member added to JsonContext or moved there needs the same change here.
  // The context only points to json, appInfo and categories, which live until this function
  // returns.
  JsonContext c{&json,
                &job,
                appInfo.get(),
                &categories,
                std::string(),
                {},
                JsonTextTable::of(*job.decoder),
                hasCategories,
                {}};
  // Has to come before appInfoMembers and the records, since both may read the appInfoTexts made
  // here.
  if (kind.prepare != nullptr) kind.prepare(c);

  json.startObject();
  writeJsonHeader(c);
  if (hasCategories) writeCategories(c);
  if (kind.appInfoMembers != nullptr) kind.appInfoMembers(c);
  if (kind.raw) {
    const PalmDb& db = *job.db;
    writeBlock(c, "appInfo", db.appInfOffset, db.appInfSize);
    writeBlock(c, "sortInfo", db.sortInfOffset, db.sortInfSize);
  }
  json.key("records");
  json.startArray();
  const bool resources = job.db->isResourceDb != 0;
  const bool walked = forEachRecord(
      job,
      [&](const ExportRecord& r, std::string*) {
        json.startObject();
        json.key("index");
        json.number(r.index);
        // Resources carry a type and an id where records have attributes, a category and a unique
        // id.
        if (resources) {
          writeResource(c, r);
        } else {
          json.members(c.attributeMembersOf(r.entry.attr));
          json.key("uniqueId");
          json.number(r.entry.uid);
        }
        kind.fields(c, r);
        json.endObject();
        return true;
      },
      error);
  // The array and the outer object stay open here; the walk was given error to report through.
  if (!walked) return false;
  json.endArray();
  json.endObject();
  return finishJson(json, error);
}

// Records of kinds without a parser of their own: their bytes.
void writeRawFields(JsonContext& c, const ExportRecord& r) {
  c.json->key("size");
  c.json->number(r.size);
  c.scratch.clear();
  appendBase64(r.bytes, r.size, &c.scratch);
  c.json->key("data");
  c.json->string(c.scratch);
}

bool writeOtherJson(const ExportJob& job, std::string* error) {
  // hasCategories starts as false, which leaves the choice to the test of the AppInfo block that
  // raw switches on in writeJsonDatabase.
  JsonKind kind{false, nullptr, writeRawFields};
  kind.raw = true;
  return writeJsonDatabase(job, kind, error);
}
