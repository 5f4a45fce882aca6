#include "pdb/file_open.h"

#if defined(_WIN32)

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

// UTF-16 units of the longest path that is converted, its NUL included.
// UTF-8 takes at least one byte per unit, so every path the reader keeps
// fits.
constexpr int kWidePathCapacity = 4096;
wchar_t widePath[kWidePathCapacity];

}  // namespace

FILE* openForReading(const char* path) {
  const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1,
                                        widePath, kWidePathCapacity);
  if (units <= 0) return fopen(path, "rb");
  return _wfopen(widePath, L"rb");
}

#else

FILE* openForReading(const char* path) { return fopen(path, "rb"); }

#endif
