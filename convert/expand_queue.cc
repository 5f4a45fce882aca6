#include "convert/expand_queue.h"

#include <atomic>
#include <cstring>

#include "convert/doc_decompress.h"
#include "convert/doc_text.h"
#include "convert/helper_threads.h"

namespace {

// Slots in the ring, and the most helpers worth starting: beyond about
// eight, expanding outruns reading and writing.
constexpr uint64_t kSlots = 32;
constexpr int kMostHelpers = 8;

// Idle helpers look for work this many times before they sleep.
constexpr int kSpinsBeforeSleep = 4096;
// The converter yields the processor after this many looks at a slot that
// a helper is still expanding.
constexpr int kSpinsBeforeYield = 256;

ExpandSlot slots[kSlots];

// Each queued slot gets the next ticket, counting across all walks of the
// process, and slot ticket % kSlots. A ticket is queued, claimed by a
// helper or the converter, expanded if need be, finished, written, and
// released once standard output no longer holds its text. queued, written
// and released are changed by the converter alone. Each shared counter has
// a cache line of its own, so that the threads writing one do not slow down
// those reading another.
constexpr size_t kCacheLine = 64;
struct alignas(kCacheLine) Counter {
  std::atomic<uint64_t> value{0};
};
Counter queued;
Counter claimed;
Counter finished[kSlots];  // ticket + 1 once done
uint64_t written = 0;
uint64_t released = 0;

bool helpersStarted = false;

ExpandSlot& slotOf(uint64_t ticket) { return slots[ticket % kSlots]; }

bool workQueued() { return claimed.value.load() < queued.value.load(); }

// Claims the oldest unclaimed ticket and expands its slot; false when there
// is none. A queued slot is not written again before it is released, and
// not released before it is finished.
bool expandNext() {
  uint64_t ticket = claimed.value.load(std::memory_order_relaxed);
  do {
    if (ticket >= queued.value.load(std::memory_order_acquire)) return false;
  } while (!claimed.value.compare_exchange_weak(
      ticket, ticket + 1, std::memory_order_acq_rel,
      std::memory_order_relaxed));
  ExpandSlot& slot = slotOf(ticket);
  if (slot.expand) {
    const int32_t n = decompressDoc(slot.record, slot.rec.size, slot.text,
                                    kDocTextCapacity);
    slot.textLength =
        n < 0 ? -1
              : static_cast<int32_t>(
                    dropNulsAndReturns(slot.text, static_cast<size_t>(n)));
  }
  finished[ticket % kSlots].value.store(ticket + 1, std::memory_order_release);
  return true;
}

void helperLoop() {
  for (;;) {
    if (expandNext()) continue;
    int spins = 0;
    while (!workQueued() && spins < kSpinsBeforeSleep) {
      cpuRelax();
      ++spins;
    }
    if (spins == kSpinsBeforeSleep) sleepUntil(workQueued);
  }
}

}  // namespace

void startExpandHelpers() {
  if (helpersStarted) return;
  helpersStarted = true;
  const int helpers = usableHelperCount(kMostHelpers);
  for (int k = 0; k < helpers; ++k) {
    if (!startHelperThread(helperLoop)) break;
  }
}

ExpandSlot* freeSlot() {
  const uint64_t next = queued.value.load(std::memory_order_relaxed);
  if (next - released == kSlots) return nullptr;
  return &slotOf(next);
}

void queueSlot() {
  queued.value.store(queued.value.load(std::memory_order_relaxed) + 1);
  ringBell();
}

ExpandSlot* nextSlotToWrite() {
  const uint64_t ticket = written;
  if (ticket == queued.value.load(std::memory_order_relaxed)) return nullptr;
  int spins = 0;
  while (finished[ticket % kSlots].value.load(std::memory_order_acquire) !=
         ticket + 1) {
    if (expandNext()) continue;
    cpuRelax();
    if (++spins == kSpinsBeforeYield) {
      yieldProcessor();
      spins = 0;
    }
  }
  return &slotOf(ticket);
}

void markSlotWritten() { ++written; }

bool allSlotsWritten() { return written - released == kSlots; }

void releaseWrittenSlots() { released = written; }

void emptyQueue() {
  while (nextSlotToWrite() != nullptr) markSlotWritten();
  releaseWrittenSlots();
}

void fillSlots(uint8_t fill) {
  for (ExpandSlot& slot : slots) {
    memset(slot.record, fill, sizeof slot.record);
    memset(slot.text, fill, sizeof slot.text);
  }
}
