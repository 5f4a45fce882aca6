/*
 * Works out the file for a database's document and what may be done with a path that is already
 * taken. resolveOutputTarget only decides and reports; it writes and replaces nothing itself.
 */
#include "driver/export_target.h"

#include "files/file_kind.h"

namespace {

#if defined(_WIN32)
constexpr const char* kSlashes = "/\\";
#else
constexpr const char* kSlashes = "/";
#endif

}  // namespace

std::string baseName(const std::string& path) {
  const size_t slash = path.find_last_of(kSlashes);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string fileInFolder(const std::string& dir, const std::string& database,
                         const char* extension) {
  std::string name = baseName(database);
  const size_t dot = name.rfind('.');
  // Only the last dot ends the name, and not one in first place: "a.b.pdb" becomes "a.b", ".pdb"
  // stays whole.
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return dir + (endsInSeparator(dir) ? "" : "/") + name + "." + extension;
}

bool endsInSeparator(const std::string& path) {
  return !path.empty() &&
         std::string(kSlashes).find(path.back()) != std::string::npos;
}

OutputTarget resolveOutputTarget(const std::string& path, bool force) {
  if (path == "-") return {TargetAction::kStandardOutput, path, ""};
  const FileKind kind = fileKindOf(path);
  std::string file = path;
  if (isSymbolicLink(path)) {
    // A link whose kind is missing would otherwise reach the switch and come back as kCreate.
    if (kind == FileKind::kMissing || !linkDestination(path, &file)) {
      return {TargetAction::kRefuse, path,
              path + " is a symbolic link to nothing; it is not replaced"};
    }
  }
  switch (kind) {
    case FileKind::kMissing:
      return {TargetAction::kCreate, file, ""};
    case FileKind::kRegular:
      if (force) return {TargetAction::kReplace, file, ""};
      return {TargetAction::kRefuse, file,
              path + " exists (--force replaces it)"};
    case FileKind::kFifo:
    case FileKind::kCharacterDevice:
      return {TargetAction::kWriteInto, file, ""};
    // Every kind not named above is refused, whether or not force is set.
    default:
      break;
  }
  return {TargetAction::kRefuse, file,
          path + " is " + fileKindName(kind) +
              ", not a regular file; it is not replaced"};
}
