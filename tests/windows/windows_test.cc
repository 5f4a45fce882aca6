// The Windows-only code, run in the Windows stage (under wine): paths as
// Windows takes them, long ones included; character sets through
// MultiByteToWideChar; and the temporary file of an output removed by an
// interrupt whose handler the C runtime runs on a thread of its own while
// the program goes on writing. A program of its own, without GoogleTest:
// it prints one line per failed check and ends with status 1 if any.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "charset/platform_decoder.h"
#include "files/native_path.h"
#include "files/pending_file.h"

namespace {

int failures = 0;

void check(bool ok, const char* what, const std::string& detail = "") {
  if (ok) return;
  ++failures;
  std::printf("FAILED: %s %s\n", what, detail.c_str());
}

std::string narrow(const std::wstring& wide) {
  std::string out;
  for (wchar_t c : wide) {
    out += c < 0x80 ? std::string(1, static_cast<char>(c))
                    : "\\u" + std::to_string(static_cast<unsigned>(c));
  }
  return out;
}

// Files in a folder, "." and ".." aside.
int filesIn(const std::string& dir) {
  WIN32_FIND_DATAW found;
  const HANDLE h = FindFirstFileW(nativePath(dir + "\\*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return -1;
  int n = 0;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") ++n;
  } while (FindNextFileW(h, &found));
  FindClose(h);
  return n;
}

// Removes path and, for a folder, everything in it.
void removeTree(const std::string& path) {
  if (!isDirectory(path)) {
    DeleteFileW(nativePath(path).c_str());
    return;
  }
  WIN32_FIND_DATAW found;
  const HANDLE h = FindFirstFileW(nativePath(path + "\\*").c_str(), &found);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string name;
      for (const wchar_t* c = found.cFileName; *c; ++c) {
        name.push_back(static_cast<char>(*c));  // our names are ASCII
      }
      if (name != "." && name != "..") removeTree(path + "\\" + name);
    } while (FindNextFileW(h, &found));
    FindClose(h);
  }
  RemoveDirectoryW(nativePath(path).c_str());
}

// A new folder in the temporary folder, emptied first if a run before
// left it.
std::string scratchFolder(const char* name) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::string dir;
  for (const wchar_t* c = temp; *c; ++c) dir.push_back(static_cast<char>(*c));
  dir += std::string(name) + "-" + std::to_string(GetCurrentProcessId());
  removeTree(dir);
  std::string error;
  makeDirectory(dir, &error);
  return dir;
}

void testPaths() {
  check(nativePath("a/\xC3\xA9.txt") == L"a/\u00e9.txt", "UTF-8 path",
        narrow(nativePath("a/\xC3\xA9.txt")));
  // Not UTF-8: taken in the ANSI code page, never an empty path.
  check(!nativePath("caf\xE9.txt").empty(), "ANSI path");

  // A folder and a file below it, each past what Windows takes without
  // the prefix, written and renamed as every output file is.
  std::string path = scratchFolder("long-paths");
  const std::string root = path;
  std::string error;
  for (int level = 0; level < 4; ++level) {
    path += "\\" + std::string(80, static_cast<char>('a' + level));
    check(makeDirectory(path, &error), "long folder", error);
  }
  const std::wstring native = nativePath(path);
  check(native.compare(0, 4, L"\\\\?\\") == 0 && native.size() > 260,
        "long path form", narrow(native));
  const std::string target = path + "\\" + std::string(60, 'f') + ".txt";
  PendingFile file;
  check(file.open(target, &error), "long temporary file", error);
  if (file.stream() != nullptr) {
    std::fputs("long\n", file.stream());
    check(file.commit(false, &error), "long file renamed", error);
  }
  std::FILE* in = openFile(target, "rb");
  char text[8] = {};
  check(in != nullptr && std::fread(text, 1, 5, in) == 5 &&
            std::strcmp(text, "long\n") == 0,
        "long file read back");
  if (in != nullptr) std::fclose(in);
  check(pathExists(target) && !isDirectory(target), "long file exists");
  FileIdentity a, b;
  check(fileIdentityOf(target, &a) && fileIdentityOf(target, &b) && !(a < b) &&
            !(b < a) && fileIdentityOf(path, &b) && (a < b || b < a),
        "file identities");
  // Relative and with "/" between its parts, a long path still works.
  SetCurrentDirectoryW(nativePath(root).c_str());
  const std::string relative =
      std::string(80, 'a') + "/" + std::string(80, 'b') + "/" +
      std::string(80, 'c') + "/" + std::string(80, 'd') + "/" +
      std::string(60, 'f') + ".txt";
  check(pathExists(relative), "long relative path",
        narrow(nativePath(relative)));
  SetCurrentDirectoryW(L"C:\\");
  removeTree(root);
}

void testCodePages() {
  struct Case {
    const char* name;
    const char* bytes;
    const char* utf8;
  };
  const Case cases[] = {
      {"windows-1251", "\xCF\xF0\xE8", "\xD0\x9F\xD1\x80\xD0\xB8"},
      {"big5", "\xA4\xA4", "\xE4\xB8\xAD"},
      {"CP1252", "caf\xE9", "caf\xC3\xA9"},
  };
  for (const Case& c : cases) {
    const auto decoder = makePlatformDecoder(c.name);
    check(decoder != nullptr, "code page known", c.name);
    if (decoder == nullptr) continue;
    std::string out;
    decoder->appendUtf8(reinterpret_cast<const uint8_t*>(c.bytes),
                        std::strlen(c.bytes), &out);
    check(out == c.utf8, "code page text", std::string(c.name) + ": " + out);
  }
  check(makePlatformDecoder("no-such-set") == nullptr, "unknown code page");
}

DWORD WINAPI interruptFromAnotherThread(LPVOID) {
  std::raise(SIGINT);
  return 0;
}

// The child: an output half written when an interrupt comes on another
// thread; the writing goes on until the handler ends the process.
int interruptedChild(const std::string& dir) {
  PendingFile file;
  std::string error;
  if (!file.open(dir + "\\interrupted.txt", &error)) return 100;
  std::fputs("half", file.stream());
  std::fflush(file.stream());
  CreateThread(nullptr, 0, interruptFromAnotherThread, nullptr, 0, nullptr);
  for (int i = 0; i < 100000; ++i) {
    std::fputs("more", file.stream());
    Sleep(1);
  }
  return 101;
}

void testInterrupt(const wchar_t* self) {
  const std::string dir = scratchFolder("interrupt");
  std::wstring command = L"\"" + std::wstring(self) + L"\" interrupted \"" +
                         nativePath(dir) + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child = {};
  if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &child)) {
    check(false, "child started");
    return;
  }
  WaitForSingleObject(child.hProcess, 60000);
  DWORD status = 0;
  GetExitCodeProcess(child.hProcess, &status);
  CloseHandle(child.hProcess);
  CloseHandle(child.hThread);
  check(status == 3, "child ended by the interrupt",
        "status " + std::to_string(status));
  check(filesIn(dir) == 0, "no temporary file left",
        std::to_string(filesIn(dir)) + " files");
  removeTree(dir);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wstring(argv[1]) == L"interrupted") {
    std::string dir;
    for (const wchar_t* c = argv[2]; *c; ++c) {
      dir.push_back(static_cast<char>(*c));
    }
    return interruptedChild(dir);
  }
  testPaths();
  testCodePages();
  testInterrupt(argv[0]);
  std::printf("%s\n",
              failures == 0 ? "windows tests passed" : "windows tests FAILED");
  return failures == 0 ? 0 : 1;
}
