#include "files/native_path.h"

#if defined(_WIN32)

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

std::wstring nativePath(const std::string& utf8) {
  UINT codePage = CP_UTF8;
  DWORD flags = MB_ERR_INVALID_CHARS;
  int units =
      MultiByteToWideChar(codePage, flags, utf8.c_str(), -1, nullptr, 0);
  if (units <= 0) {
    codePage = CP_ACP;
    flags = 0;
    units = MultiByteToWideChar(codePage, flags, utf8.c_str(), -1, nullptr, 0);
  }
  if (units <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(codePage, flags, utf8.c_str(), -1, &wide[0], units);
  wide.resize(static_cast<size_t>(units - 1));
  return wide;
}

std::FILE* openFile(const std::string& path, const char* mode) {
  const std::wstring wideMode(mode,
                              mode + std::char_traits<char>::length(mode));
  return _wfopen(nativePath(path).c_str(), wideMode.c_str());
}

#else

std::FILE* openFile(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

#endif
