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
  return longPathForm(wide);
}

// Windows' file functions refuse paths of MAX_PATH (260) units and more,
// and folders of 248 and more, unless the path is absolute and starts with
// \\?\, which also turns off its rewriting of "/", "." and "..": so a long
// path is made absolute (with that rewriting) first.
std::wstring longPathForm(const std::wstring& path) {
  constexpr size_t kShortest = 248;
  static const wchar_t kPrefix[] = L"\\\\?\\";
  if (path.size() < kShortest || path.compare(0, 4, kPrefix) == 0) {
    return path;
  }
  const DWORD units = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (units == 0) return path;
  std::wstring full(units, L'\0');
  const DWORD written =
      GetFullPathNameW(path.c_str(), units, &full[0], nullptr);
  if (written == 0 || written >= units) return path;
  full.resize(written);
  // A share, \\server\share\..., becomes \\?\UNC\server\share\....
  if (full.compare(0, 2, L"\\\\") == 0) {
    return L"\\\\?\\UNC\\" + full.substr(2);
  }
  return kPrefix + full;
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
