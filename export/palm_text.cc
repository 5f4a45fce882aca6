#include "export/palm_text.h"

#include <cstdio>

#include "pdb/palm_time.h"

namespace {

constexpr uint8_t kSecretAttr = 0x10;

}  // namespace

std::string utf8Of(const ExportJob& job, const RecordText& text) {
  std::string out;
  job.decoder->appendUtf8(text.bytes, text.length, &out);
  return out;
}

std::string recordUid(const ExportJob& job, uint32_t uniqueId) {
  char creator[2 * kCodeSize + 1] = {};
  // The creator is four characters of the header, but any byte may stand
  // there: only letters and digits go into the UID.
  int n = 0;
  for (int i = 0; i < kCodeSize && job.db->creator[i] != '\0'; ++i) {
    const unsigned char c = static_cast<unsigned char>(job.db->creator[i]);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
        (c >= '0' && c <= '9')) {
      creator[n++] = static_cast<char>(c);
    }
  }
  char uid[64];
  std::snprintf(uid, sizeof uid, "palm-%s-%08lX-%06lX@quorvex", creator,
                static_cast<unsigned long>(unixToPalmTime(job.db->createDate)),
                static_cast<unsigned long>(uniqueId));
  return uid;
}

bool hasContent(const ExportJob& job, const ExportRecord& record) {
  if (record.size > 0) return true;
  if (!record.deleted()) {
    reportRecordProblem(job, record.index, "holds no data; left out");
  }
  return false;
}

const std::string& categoryOf(const CategoryNames& names, uint8_t attr) {
  static const std::string kNone;
  const int category = attr & kCategoryMask;
  return category == 0 ? kNone : names.names[category];
}

void writeTextIfAny(ContentLine& line, const char* name,
                    const std::string& utf8) {
  if (!utf8.empty()) line.textLine(name, utf8);
}

void writeRecordMarks(const ExportRecord& record, ContentLine& line) {
  if ((record.entry.attr & kSecretAttr) != 0) {
    line.rawLine("CLASS", "PRIVATE");
  }
  if (record.deleted()) line.rawLine("X-PALM-DELETED", "TRUE");
}
