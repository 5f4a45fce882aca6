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
