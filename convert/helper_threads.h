// The little the Doc converter needs of threads, over POSIX threads or the
// Windows API: starting detached helpers, a pause for spin loops, and one
// bell on which idle helpers sleep until there is work.
#ifndef QUORVEX_CONVERT_HELPER_THREADS_H_
#define QUORVEX_CONVERT_HELPER_THREADS_H_

// The processors this process may run on, less the one of the main thread,
// at most limit; 0 on a single processor.
int usableHelperCount(int limit);

// Starts a detached thread running body, which never returns; false when
// the system refuses one.
bool startHelperThread(void (*body)());

// One step of a busy wait.
void cpuRelax();
// Gives the processor to another thread.
void yieldProcessor();

// Sleeps until ready() holds. ready is tested with the bell's lock held, and
// must read what ringBell's caller stored before ringing with sequentially
// consistent loads.
void sleepUntil(bool (*ready)());
// Wakes every sleeper; costs no system call when nobody sleeps.
void ringBell();

#endif  // QUORVEX_CONVERT_HELPER_THREADS_H_
