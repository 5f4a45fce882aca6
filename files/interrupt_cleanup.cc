#include "files/interrupt_cleanup.h"

#include <atomic>
#include <csignal>
#include <cstring>

#include "files/native_path.h"

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// The handler may only touch what is ready before the signal comes: the
// path in a fixed buffer and the state. On Windows the C runtime runs the
// handler of an interrupt on a thread of its own while the program goes
// on, so the path changes hands through the state: the program writes it
// only while disarmed, and the handler takes it by moving the state from
// armed to removing, after which the program leaves it alone for good.
enum State : int { kDisarmed, kArmed, kRemoving };
std::atomic<int> state{kDisarmed};
static_assert(ATOMIC_INT_LOCK_FREE == 2, "the handler needs a lock-free flag");

constexpr size_t kPathCapacity = 4096;
#if defined(_WIN32)
wchar_t pendingPath[kPathCapacity];
const int kSignals[] = {SIGINT, SIGTERM, SIGBREAK};
#else
char pendingPath[kPathCapacity];
const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
#endif
bool installed = false;

extern "C" void removePendingAndEnd(int signal) {
  int armed = kArmed;
  if (state.compare_exchange_strong(armed, kRemoving)) {
#if defined(_WIN32)
    // The file was opened to allow this: it goes when its last handle
    // closes, at the latest when the process ends.
    DeleteFileW(pendingPath);
#else
    unlink(pendingPath);
#endif
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Moves the state from armed to disarmed. Where the handler has taken the
// path, the process is ending: this thread waits for it.
void disarm() {
  int armed = kArmed;
  if (state.compare_exchange_strong(armed, kDisarmed) || armed == kDisarmed) {
    return;
  }
#if defined(_WIN32)
  for (;;) Sleep(INFINITE);
#endif
}

}  // namespace

void removeOnInterrupt(const std::string& path) {
  disarm();
  const auto native = nativePath(path);
  if (native.size() >= kPathCapacity) return;
  std::memcpy(pendingPath, native.c_str(),
              (native.size() + 1) * sizeof pendingPath[0]);
  if (!installed) {
    for (int s : kSignals) std::signal(s, removePendingAndEnd);
    installed = true;
  }
  state.store(kArmed);
}

void keepOnInterrupt() { disarm(); }
