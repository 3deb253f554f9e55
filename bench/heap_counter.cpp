// Counts every block the benchmark program takes from the heap, so that a
// benchmark can report blocks per move. Only operator new is replaced; the
// blocks still come from malloc and go back to free.

#include "bench/heap_counter.h"

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <thread>

namespace {

// One count per slot of its own cache line, a thread to a slot by its id: one
// shared count would make the threads of a many-job benchmark wait on each
// other at every allocation, and the job-count figures would measure that.
constexpr std::size_t kSlots = 64;
struct alignas(64) Slot {
  std::atomic<std::uint64_t> blocks{0};
};
Slot slots[kSlots];

std::atomic<std::uint64_t>& ThisThreadsCount() {
  thread_local std::atomic<std::uint64_t>* count =
      &slots[std::hash<std::thread::id>()(std::this_thread::get_id()) % kSlots].blocks;
  return *count;
}

void* Take(std::size_t size) {
  ThisThreadsCount().fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

std::uint64_t bench::HeapBlocksMade() {
  std::uint64_t total = 0;
  for (const Slot& slot : slots) total += slot.blocks.load(std::memory_order_relaxed);
  return total;
}

void* operator new(std::size_t size) { return Take(size); }
void* operator new[](std::size_t size) { return Take(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
