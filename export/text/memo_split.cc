#include "export/text/memo_split.h"

#include <map>

#include "export/app_info.h"
#include "export/record_walk.h"
#include "export/text/safe_file_name.h"
#include "files/pending_file.h"
#include "records/memo_record.h"

namespace {

// Room for a suffix and extension within the 255 bytes file systems allow.
constexpr size_t kStemBytes = 200;

std::string firstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

struct CategoryFolder {
  std::string path;
  UniqueNames names;
};

}  // namespace

bool writeMemoSplit(const ExportJob& job, const std::string& dir, bool replace,
                    std::string* error) {
  if (!makeDirectory(dir, error)) {
    *error = dir + ": " + *error;
    return false;
  }
  const CategoryNames categories = readCategoryNames(job.db, *job.decoder);
  UniqueNames folderNames;
  std::map<int, CategoryFolder> folders;
  std::string text;
  return forEachRecord(
      job,
      [&](const ExportRecord& r, std::string* why) {
        const int category = r.entry.attr & kCategoryMask;
        auto found = folders.find(category);
        if (found == folders.end()) {
          const std::string fallback = "Category " + std::to_string(category);
          const std::string name =
              categories.present ? categories.names[category] : "";
          CategoryFolder folder;
          folder.path =
              dir + "/" +
              folderNames.claim(safeFileStem(name, kStemBytes, fallback), "");
          if (!makeDirectory(folder.path, why)) {
            *why = folder.path + ": " + *why;
            return false;
          }
          found = folders.emplace(category, folder).first;
        }
        text.clear();
        const RecordText memo = memoText(r.bytes, r.size);
        job.decoder->appendUtf8(memo.bytes, memo.length, &text);
        std::string stem =
            safeFileStem(firstLine(text), kStemBytes, "Untitled");
        if (r.deleted()) stem += " (deleted)";
        const std::string path =
            found->second.path + "/" + found->second.names.claim(stem, ".txt");
        if (!replace && pathExists(path)) {
          *why = path + " exists (--force replaces it)";
          return false;
        }
        PendingFile file;
        if (!file.open(path, why)) return false;
        text += "\n";
        std::fwrite(text.data(), 1, text.size(), file.stream());
        return file.commit(replace, why);
      },
      error);
}
