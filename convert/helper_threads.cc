/*
 * Starts detached threads and lets them sleep until work arrives, on Windows or POSIX threads. A
 * sleeper counts itself in sleepers and then tests ready under bellLock; a ringer publishes its
 * work first, then calls ringBell, which takes the lock only if someone sleeps. Threads are never
 * joined, so a body must not rely on anything that ends before the process.
 */
#include "convert/helper_threads.h"

#include <atomic>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <pthread.h>
#include <sched.h>
#include <unistd.h>
#endif

namespace {

// Helpers run only the decoder, whose frames are small.
constexpr unsigned kHelperStackSize = 256 * 1024;

std::atomic<int> sleepers{0};

// Leaves one processor to the calling thread: with limit 8, 4 processors give 3 helpers and 16
// give 8. A failed count of 0 or -1 gives none.
int clampHelpers(long processors, int limit) {
  if (processors <= 1) return 0;
  return processors - 1 < limit ? static_cast<int>(processors - 1) : limit;
}

}  // namespace

#if defined(_WIN32)

namespace {

SRWLOCK bellLock = SRWLOCK_INIT;
CONDITION_VARIABLE bell = CONDITION_VARIABLE_INIT;

DWORD WINAPI runHelper(LPVOID body) {
  reinterpret_cast<void (*)()>(body)();
  return 0;
}

}  // namespace

int usableHelperCount(int limit) {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  long processors = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system)) {
    // Each round clears the lowest set bit, so a mask of 1011 counts 3.
    for (; process != 0; process &= process - 1) ++processors;
  }
  return clampHelpers(processors, limit);
}

bool startHelperThread(void (*body)()) {
  HANDLE thread = CreateThread(nullptr, kHelperStackSize, runHelper,
                               reinterpret_cast<LPVOID>(body),
                               STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (thread == nullptr) return false;
  CloseHandle(thread);
  return true;
}

void yieldProcessor() { SwitchToThread(); }

void sleepUntil(bool (*ready)()) {
  AcquireSRWLockExclusive(&bellLock);
  // Counted before ready is tested: with sequentially consistent operations on both sides, either
  // the ringer sees this sleeper or the sleeper sees the new work.
  sleepers.fetch_add(1);
  while (!ready()) SleepConditionVariableSRW(&bell, &bellLock, INFINITE, 0);
  sleepers.fetch_sub(1);
  ReleaseSRWLockExclusive(&bellLock);
}

void ringBell() {
  if (sleepers.load() == 0) return;
  // Holding the lock keeps the wake from falling between a sleeper's failed test and its wait,
  // where it would be lost.
  AcquireSRWLockExclusive(&bellLock);
  WakeAllConditionVariable(&bell);
  ReleaseSRWLockExclusive(&bellLock);
}

#else

namespace {

pthread_mutex_t bellLock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t bell = PTHREAD_COND_INITIALIZER;

void* runHelper(void* body) {
  reinterpret_cast<void (*)()>(body)();
  return nullptr;
}

}  // namespace

int usableHelperCount(int limit) {
#if defined(__linux__)
  cpu_set_t set;
  // If the affinity mask cannot be read, the count of online processors below is used.
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    return clampHelpers(CPU_COUNT(&set), limit);
  }
#endif
  return clampHelpers(sysconf(_SC_NPROCESSORS_ONLN), limit);
}

bool startHelperThread(void (*body)()) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  pthread_attr_setstacksize(&attr, kHelperStackSize);
  pthread_t thread;
  const bool started =
      pthread_create(&thread, &attr, runHelper,
                     reinterpret_cast<void*>(body)) == 0;
  pthread_attr_destroy(&attr);
  return started;
}

void yieldProcessor() { sched_yield(); }

void sleepUntil(bool (*ready)()) {
  pthread_mutex_lock(&bellLock);
  // The order matters as in the Windows branch; the loop also absorbs spurious wakeups.
  sleepers.fetch_add(1);
  while (!ready()) pthread_cond_wait(&bell, &bellLock);
  sleepers.fetch_sub(1);
  pthread_mutex_unlock(&bellLock);
}

void ringBell() {
  if (sleepers.load() == 0) return;
  pthread_mutex_lock(&bellLock);
  pthread_cond_broadcast(&bell);
  pthread_mutex_unlock(&bellLock);
}

#endif

void cpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
  __asm__ __volatile__("yield");
#endif
}
