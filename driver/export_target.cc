#include "driver/export_target.h"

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
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  const bool endsInSlash = !dir.empty() && std::string(kSlashes).find(
                                               dir.back()) != std::string::npos;
  return dir + (endsInSlash ? "" : "/") + name + "." + extension;
}
