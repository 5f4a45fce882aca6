#include "driver/platform.h"

#include <cstdio>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>
#endif

void setBinaryStdout() {
#if defined(_WIN32)
  _setmode(_fileno(stdout), _O_BINARY);
#endif
}

#if defined(_WIN32)

namespace {

// Windows limits a command line to 32767 UTF-16 units and its NUL. A unit
// takes at most three bytes of UTF-8 (a surrogate pair four bytes for two
// units), and every argument but an empty one takes at least one unit.
constexpr int kCommandLineCapacity = 32768;
constexpr int kArgumentTextSize = 4 * kCommandLineCapacity;
constexpr int kArgumentCapacity = kCommandLineCapacity + 1;

char argumentText[kArgumentTextSize];
char* argumentValues[kArgumentCapacity];

// Converts the wide arguments into argumentText; false when they do not
// fit or cannot be converted.
bool convertArguments(int count, wchar_t** wide) {
  if (count < 0 || count >= kArgumentCapacity) return false;
  int used = 0;
  for (int i = 0; i < count; ++i) {
    const int room = kArgumentTextSize - used;
    const int bytes = WideCharToMultiByte(
        CP_UTF8, 0, wide[i], -1, argumentText + used, room, nullptr, nullptr);
    if (bytes <= 0) return false;
    argumentValues[i] = argumentText + used;
    used += bytes;
  }
  argumentValues[count] = nullptr;
  return true;
}

}  // namespace

Arguments commandLineArguments(int argc, char** argv) {
  int count = 0;
  // CommandLineToArgvW allocates the array it returns; it is freed here.
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return Arguments{argc, argv};
  const bool converted = convertArguments(count, wide);
  LocalFree(wide);
  if (!converted) return Arguments{argc, argv};
  return Arguments{count, argumentValues};
}

#else

Arguments commandLineArguments(int argc, char** argv) {
  return Arguments{argc, argv};
}

#endif
