// The pieces every calendar and address-book writer needs: a record's text
// in UTF-8, a record's stable UID and the lines that mark a record.
#ifndef QUORVEX_EXPORT_PALM_TEXT_H_
#define QUORVEX_EXPORT_PALM_TEXT_H_

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "export/app_info.h"
#include "export/content_line.h"
#include "export/export_job.h"
#include "export/record_walk.h"
#include "records/record_cursor.h"

// The text converted to UTF-8 by the job's decoder.
std::string utf8Of(const ExportJob& job, const RecordText& text);
// The same into *utf8, whose buffer a pass keeps from record to record.
void decodeInto(const ExportJob& job, const RecordText& text,
                std::string* utf8);

// Texts of records as text values: converted and escaped in one step
// where the character set has one byte per character, else decoded first.
class RecordTexts {
 public:
  explicit RecordTexts(const ExportJob& job);
  // Whether the text has no character.
  bool empty(const RecordText& text);
  // Adds the text, escaped, to the line being built.
  ContentLine& append(ContentLine& line, const RecordText& text);
  // The line "name:text".
  void write(ContentLine& line, const char* name, const RecordText& text);
  // The same, left out when the text is empty.
  void writeIfAny(ContentLine& line, const char* name, const RecordText& text) {
    if (!empty(text)) write(line, name, text);
  }

 private:
  const ExportJob& job_;
  std::unique_ptr<ContentTextTable> table_;
  std::string utf8_;  // the last text decoded, its buffer kept
};

// The same UID for the same record of the same database on every run: the
// database's creator, its creation time and the record's unique id. All
// but the unique id is the same for every record, so it is made once.
// Desktop tools may give many records the same unique id (often 0): the
// first keeps the UID, each later one gets its record's index after it.
class RecordUids {
 public:
  explicit RecordUids(const ExportJob& job);
  // The line "UID:..." of record index.
  void writeLine(uint32_t uniqueId, int index, ContentLine& line);
  // The UID of the last line written.
  std::string last() const { return std::string(uid_, length_); }

 private:
  // "palm-", four characters, "-", two numbers of eight hex digits at
  // most, "-", an index and "@quorvex" fit well.
  char uid_[56];
  size_t prefixLength_;
  size_t length_ = 0;
  // A bit for each of the 2^24 unique ids, set once a record has it, in
  // blocks made when an id in them first comes: a database's ids mostly
  // lie close together.
  static constexpr uint32_t kIdsPerBlock = 1u << 16;
  using SeenBlock = std::array<uint64_t, kIdsPerBlock / 64>;
  std::vector<std::unique_ptr<SeenBlock>> seen_;
};

// Whether the record has bytes to write. A deleted record without data,
// all that is left of some deleted records, is passed over; any other
// record without data is reported and left out.
bool hasContent(const ExportJob& job, const ExportRecord& record);

// The UTF-8 name of a record's category (the low four bits of its
// attributes); empty for category 0, "Unfiled", which files the record
// nowhere.
const std::string& categoryOf(const CategoryNames& names, uint8_t attr);

// A line with a text value, left out when the text is empty.
void writeTextIfAny(ContentLine& line, const char* name,
                    const std::string& utf8);

// CLASS:PRIVATE for a secret record, X-PALM-DELETED:TRUE for a deleted one
// (exported only when asked for).
void writeRecordMarks(const ExportRecord& record, ContentLine& line);

#endif  // QUORVEX_EXPORT_PALM_TEXT_H_
