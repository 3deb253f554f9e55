// Counts every block the benchmark program takes from the heap, so that a
// benchmark can report blocks per move. Only operator new is replaced; the
// blocks still come from malloc and go back to free.

#include "bench/heap_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> blocksMade{0};

void* Take(std::size_t size) {
  blocksMade.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

std::uint64_t bench::HeapBlocksMade() { return blocksMade.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) { return Take(size); }
void* operator new[](std::size_t size) { return Take(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
