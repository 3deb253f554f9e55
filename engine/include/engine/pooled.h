#pragma once

// Pooled storage for the engine's many small pieces, under the objects,
// behaviours and routines of the public headers; the game never calls it.

#include <cstddef>

namespace engine {

// Storage for the engine's many small, short-lived pieces (scene objects,
// their behaviours and life tokens): blocks of a few sizes kept for reuse
// instead of a malloc and free per copy of a template. Each thread keeps its
// own free blocks; a thread that ends hands them on to the next. Under the
// address sanitizer every block comes from the ordinary heap, so that a use
// after free is still caught.
void* PooledAllocate(std::size_t size);
void PooledFree(void* block, std::size_t size) noexcept;

// Gives a class the pooled storage.
struct Pooled {
  static void* operator new(std::size_t size) { return PooledAllocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept { PooledFree(block, size); }
};

// The same storage for the small lists every object holds (its behaviours,
// children and tags), which each copy of a template makes anew.
template <class T>
struct PooledAllocator {
  using value_type = T;
  PooledAllocator() = default;
  template <class U>
  PooledAllocator(const PooledAllocator<U>&) noexcept {}  // NOLINT: rebinding is implicit
  T* allocate(std::size_t n) { return static_cast<T*>(PooledAllocate(n * sizeof(T))); }
  void deallocate(T* block, std::size_t n) noexcept { PooledFree(block, n * sizeof(T)); }
  template <class U>
  friend bool operator==(const PooledAllocator&, const PooledAllocator<U>&) noexcept {
    return true;
  }
};

}  // namespace engine
