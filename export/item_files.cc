/*
 * Gives each item of a record walk its own file. writeItemFiles makes the folder, then for each
 * record starts a file, points the shared line at it and lets writeItem fill it; the file is then
 * either dropped or named by finish.
 */
#include "export/item_files.h"

namespace {

// Room for a number and the extension within the 255 bytes file systems
// allow.
constexpr size_t kStemBytes = 200;

}  // namespace

bool ItemFiles::makeFolder(std::string* error) {
  if (makeDirectory(dir_, error)) return true;
  *error = dir_ + ": " + *error;
  return false;
}

bool ItemFiles::start(std::string* error) {
  return file_.open(dir_ + "/item" + extension_, error);
}

bool ItemFiles::finish(const std::string& name, std::string* error) {
  const std::string stem = safeFileStem(name, kStemBytes, "item");
  std::string fileName = names_.claim(stem, extension_);
  for (;;) {
    const std::string path = dir_ + "/" + fileName;
    bool exists = false;
    bool named = file_.commitAs(path, false, &exists, error);
    if (!named && exists) {
      // The name is taken. If the file there was written in this run, although claim gave the name
      // out, the next name is tried, so replace_ can only ever touch files from before.
      FileIdentity there;
      if (fileIdentityOf(path, &there) && written_.count(there) != 0) {
        fileName = names_.claimNext(stem, extension_);
        continue;
      }
      if (!replace_) {
        file_.discard();
        *error = path + " exists (--force replaces it)";
        return false;
      }
      named = file_.commitAs(path, true, &exists, error);
    }
    if (!named) return false;
    FileIdentity identity;
    if (fileIdentityOf(path, &identity)) written_.insert(identity);
    return true;
  }
}

bool writeItemFiles(const ExportJob& job, ContentLine& line,
                    const std::string& dir, const char* extension, bool replace,
                    const std::function<bool(const ExportRecord&)>& writeItem,
                    const std::function<std::string()>& nameOfItem,
                    std::string* error) {
  ItemFiles files(dir, extension, replace);
  if (!files.makeFolder(error)) return false;
  return forEachRecord(
      job,
      [&](const ExportRecord& record, std::string* why) {
        if (!files.start(why)) return false;
        line.restart(files.stream());
        // An item that wrote nothing is no failure: its file goes and the walk continues.
        if (!writeItem(record)) {
          line.abandon();
          files.drop();
          return true;
        }
        // The line is finished first, so a file whose writing failed is never given its final
        // name.
        return line.finish(why) && files.finish(nameOfItem(), why);
      },
      error);
}
