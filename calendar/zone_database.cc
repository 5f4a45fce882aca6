#include "calendar/zone_database.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Zone files hold a few kilobytes; a larger file is no zone file.
constexpr size_t kLargestZoneFile = 1 << 20;

// Says where the names are, since a misspelt one is the usual cause.
std::string noSuchZone(const std::string& name, const char* folder) {
  return "no time zone '" + name +
         "' in the system's zone database (its names, such as Europe/Paris, "
         "are the files below " +
         folder + "; 'timedatectl list-timezones' lists them)";
}

// Where the zone files are: TZDIR, or the system's folder where there is
// one (Windows has none of its own).
const char* zoneFolder() {
  const char* dir = std::getenv("TZDIR");
  if (dir != nullptr && *dir != '\0') return dir;
#ifdef _WIN32
  return nullptr;
#else
  return "/usr/share/zoneinfo";
#endif
}

}  // namespace

bool loadZone(const std::string& name, ZoneRules* rules, std::string* error) {
  const char* dir = zoneFolder();
  if (dir == nullptr) {
    *error =
        "--timezone needs a zone database, which Windows does not have "
        "(set TZDIR to a folder of zone files)";
    return false;
  }
  if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos) {
    *error = noSuchZone(name, dir);
    return false;
  }
  const std::string path = std::string(dir) + "/" + name;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    *error = noSuchZone(name, dir);
    return false;
  }
  std::vector<uint8_t> bytes(kLargestZoneFile + 1);
  const size_t size = std::fread(bytes.data(), 1, bytes.size(), file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  // A folder opens on some systems and reads as an error or as nothing.
  if (failed || size < 4 || bytes[0] != 'T' || bytes[1] != 'Z' ||
      bytes[2] != 'i' || bytes[3] != 'f') {
    *error = noSuchZone(name, dir);
    return false;
  }
  std::string why;
  if (size > kLargestZoneFile || !rules->read(bytes.data(), size, &why)) {
    if (size > kLargestZoneFile) why = "it is too large";
    *error = "the zone file of '" + name + "' is damaged: " + why;
    return false;
  }
  return true;
}
