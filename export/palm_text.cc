/*
 * Turns a record's text, id and attributes into content lines. RecordTexts converts and escapes in
 * one step when the decoder yields a table; otherwise it decodes into a scratch string that the
 * next decoding overwrites. RecordUids builds the database's prefix once, and writeLine then puts
 * each record's part behind it in the same array, so last() tells only the latest UID.
 */
#include "export/palm_text.h"

#include "export/digits.h"
#include "pdb/palm_time.h"

namespace {

constexpr uint8_t kSecretAttr = 0x10;

// Writes no terminating zero and checks no room; the returned end is where the next piece goes.
char* putText(const char* text, char* at) {
  while (*text != '\0') *at++ = *text++;
  return at;
}

}  // namespace

std::string utf8Of(const ExportJob& job, const RecordText& text) {
  std::string out;
  job.decoder->appendUtf8(text.bytes, text.length, &out);
  return out;
}

void decodeInto(const ExportJob& job, const RecordText& text,
                std::string* utf8) {
  // The decoder appends, so without this the previous record's text would stay in front.
  utf8->clear();
  job.decoder->appendUtf8(text.bytes, text.length, utf8);
}

RecordTexts::RecordTexts(const ExportJob& job)
    : job_(job), table_(ContentTextTable::of(*job.decoder)) {}

// A table turns every byte into a character, so only a text without bytes
// is empty; another decoder may turn bytes into nothing.
bool RecordTexts::empty(const RecordText& text) {
  if (table_ != nullptr) return text.length == 0;
  decodeInto(job_, text, &utf8_);
  return utf8_.empty();
}

ContentLine& RecordTexts::append(ContentLine& line, const RecordText& text) {
  if (table_ != nullptr) return line.text(*table_, text.bytes, text.length);
  decodeInto(job_, text, &utf8_);
  return line.text(utf8_);
}

void RecordTexts::write(ContentLine& line, const char* name,
                        const RecordText& text) {
  append(line.start(name).colon(), text).end();
}

RecordUids::RecordUids(const ExportJob& job) {
  char* end = putText("palm-", uid_);
  // The creator is four characters of the header, but any byte may stand
  // there: only letters and digits go into the UID.
  for (int i = 0; i < kCodeSize && job.db->creator[i] != '\0'; ++i) {
    const unsigned char c = static_cast<unsigned char>(job.db->creator[i]);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
        (c >= '0' && c <= '9')) {
      *end++ = static_cast<char>(c);
    }
  }
  *end++ = '-';
  end =
      putHex(static_cast<uint32_t>(unixToPalmTime(job.db->createDate)), 8, end);
  *end++ = '-';
  // Everything before this length stays untouched; writeLine overwrites only what follows.
  prefixLength_ = static_cast<size_t>(end - uid_);
}

void RecordUids::writeLine(uint32_t uniqueId, int index, ContentLine& line) {
  constexpr uint32_t kUniqueIds = 1u << 24;
  constexpr uint32_t kBitsPerWord = 64;
  if (seen_.empty()) seen_.resize(kUniqueIds / kIdsPerBlock);
  const uint32_t id = uniqueId & (kUniqueIds - 1);
  std::unique_ptr<SeenBlock>& block = seen_[id / kIdsPerBlock];
  if (!block) block = std::make_unique<SeenBlock>(SeenBlock{});
  // Id 70000 lies in block 1 at offset 4464, which is word 69, bit 48.
  uint64_t& word = (*block)[id % kIdsPerBlock / kBitsPerWord];
  const uint64_t bit = uint64_t{1} << (id % kBitsPerWord);
  const bool again = (word & bit) != 0;
  word |= bit;
  char* end = putHex(uniqueId, 6, uid_ + prefixLength_);
  // A second record with the same id, at index 12, gets "-12" after the id. The index keeps later
  // duplicates apart, but it changes if the records are reordered.
  if (again) {
    const std::string number = std::to_string(index);
    *end++ = '-';
    end = putText(number.c_str(), end);
  }
  end = putText("@quorvex", end);
  length_ = static_cast<size_t>(end - uid_);
  line.rawLine("UID", uid_, length_);
}

bool hasContent(const ExportJob& job, const ExportRecord& record) {
  if (record.size > 0) return true;
  if (!record.deleted()) {
    reportRecordProblem(job, record.index, "holds no data; left out");
  }
  return false;
}

const std::string& categoryOf(const CategoryNames& names, uint8_t attr) {
  // Static, because the caller receives a reference that must outlive the call.
  static const std::string kNone;
  const int category = attr & kCategoryMask;
  return category == 0 ? kNone : names.names[category];
}

void writeTextIfAny(ContentLine& line, const char* name,
                    const std::string& utf8) {
  if (!utf8.empty()) line.textLine(name, utf8);
}

void writeRecordMarks(const ExportRecord& record, ContentLine& line) {
  // The two marks are independent, so a secret deleted record gets both lines.
  if ((record.entry.attr & kSecretAttr) != 0) {
    line.fixedLine("CLASS:PRIVATE");
  }
  if (record.deleted()) line.fixedLine("X-PALM-DELETED:TRUE");
}
