#include "export/text/memo_split.h"

#include <map>
#include <set>

#include "export/app_info.h"
#include "export/output_sink.h"
#include "export/record_walk.h"
#include "export/safe_file_name.h"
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

// Writes each memo into a file of its own. A name is claimed by creating
// the file exclusively, so that no memo of the run ever replaces another,
// even where the file system finds two names the same that the names'
// keys tell apart: then the memo moves on to the next number. A file that
// was there before the run is replaced only with replace (under a
// temporary name, as any output file).
class MemoFiles {
 public:
  MemoFiles(std::FILE* anyStream, bool replace)
      : sink_(anyStream), replace_(replace) {}

  bool write(CategoryFolder& folder, const std::string& stem,
             const std::string& text, std::string* error) {
    std::string name = folder.names.claim(stem, ".txt");
    for (;;) {
      const std::string path = folder.path + "/" + name;
      PendingFile file;
      bool exists = false;
      if (file.claim(path, &exists, error))
        return fill(file, path, text, error);
      if (!exists) return false;
      FileIdentity there;
      if (fileIdentityOf(path, &there) && written_.count(there) != 0) {
        name = folder.names.claimNext(stem, ".txt");
        continue;
      }
      if (!replace_) {
        *error = path + " exists (--force replaces it)";
        return false;
      }
      return file.open(path, error) && fill(file, path, text, error);
    }
  }

 private:
  bool fill(PendingFile& file, const std::string& path, const std::string& text,
            std::string* error) {
    sink_.restart(file.stream());
    sink_.put(text);
    if (!sink_.finish(error) || !file.commit(replace_, error)) return false;
    FileIdentity identity;
    if (fileIdentityOf(path, &identity)) written_.insert(identity);
    return true;
  }

  OutputSink sink_;
  bool replace_;
  std::set<FileIdentity> written_;  // the files of this run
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
  MemoFiles files(job.out, replace);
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
        text += "\n";
        return files.write(found->second, stem, text, why);
      },
      error);
}
