#include "files/interrupt_cleanup.h"

#include <csignal>
#include <cstring>

#include "files/native_path.h"

#if defined(_WIN32)
#include <stdio.h>
#include <wchar.h>
#else
#include <unistd.h>
#endif

namespace {

// The handler may only touch what is ready before the signal comes: the
// path in a fixed buffer and a flag.
constexpr size_t kPathCapacity = 4096;
#if defined(_WIN32)
wchar_t pendingPath[kPathCapacity];
const int kSignals[] = {SIGINT, SIGTERM, SIGBREAK};
#else
char pendingPath[kPathCapacity];
const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
#endif
volatile std::sig_atomic_t armed = 0;
bool installed = false;

extern "C" void removePendingAndEnd(int signal) {
  if (armed) {
#if defined(_WIN32)
    _wremove(pendingPath);
#else
    unlink(pendingPath);
#endif
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

void removeOnInterrupt(const std::string& path) {
  armed = 0;
  const auto native = nativePath(path);
  if (native.size() >= kPathCapacity) return;
  std::memcpy(pendingPath, native.c_str(),
              (native.size() + 1) * sizeof pendingPath[0]);
  if (!installed) {
    for (int s : kSignals) std::signal(s, removePendingAndEnd);
    installed = true;
  }
  armed = 1;
}

void keepOnInterrupt() { armed = 0; }
