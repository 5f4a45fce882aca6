#include "calendar/zone_database.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Zone files hold a few kilobytes; a larger file is no zone file.
constexpr size_t kLargestZoneFile = 1 << 20;

#ifndef _WIN32
// The folder of the zone files: $TZDIR, or where the systems keep it.
std::string zoneFolder() {
  const char* dir = std::getenv("TZDIR");
  return dir && *dir ? dir : "/usr/share/zoneinfo";
}

// Says where the names are, since a misspelt one is the usual cause.
std::string noSuchZone(const std::string& name) {
  return "no time zone '" + name +
         "' in the system's zone database (its names, such as Europe/Paris, "
         "are the files below " +
         zoneFolder() + "; 'timedatectl list-timezones' lists them)";
}
#endif

}  // namespace

bool loadZone(const std::string& name, ZoneRules* rules, std::string* error) {
#ifdef _WIN32
  (void)name;
  (void)rules;
  *error = "--timezone needs a zone database, which Windows does not have";
  return false;
#else
  if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos) {
    *error = noSuchZone(name);
    return false;
  }
  const std::string path = zoneFolder() + "/" + name;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    *error = noSuchZone(name);
    return false;
  }
  std::vector<uint8_t> bytes(kLargestZoneFile + 1);
  const size_t size = std::fread(bytes.data(), 1, bytes.size(), file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  // A folder opens on some systems and reads as an error or as nothing.
  if (failed || size < 4 || bytes[0] != 'T' || bytes[1] != 'Z' ||
      bytes[2] != 'i' || bytes[3] != 'f') {
    *error = noSuchZone(name);
    return false;
  }
  std::string why;
  if (size > kLargestZoneFile || !rules->read(bytes.data(), size, &why)) {
    if (size > kLargestZoneFile) why = "it is too large";
    *error = "the zone file of '" + name + "' is damaged: " + why;
    return false;
  }
  return true;
#endif
}
