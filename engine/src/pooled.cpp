#include "engine/pooled.h"

#include <mutex>
#include <new>
#include <vector>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

constexpr std::size_t kGrain = 16;     // block sizes are multiples of this
constexpr std::size_t kClasses = 32;   // up to 512 bytes; larger ones use the heap
constexpr std::size_t kChunk = 16384;  // bytes carved into blocks at a time

struct FreeBlock {
  FreeBlock* next;
};

// Free blocks of threads that ended, for the threads that come after. Never
// destroyed: blocks may still be freed while the program shuts down.
struct SharedLists {
  std::mutex mutex;
  FreeBlock* lists[kClasses] = {};
};
SharedLists& Shared() {
  static SharedLists* shared = new SharedLists;
  return *shared;
}

struct LocalLists {
  FreeBlock* lists[kClasses] = {};
  bool gone = false;  // the thread is ending: frees go to the shared lists
};
thread_local LocalLists local;

// At the end of a thread its free blocks go to the shared lists.
struct HandOn {
  ~HandOn() {
    local.gone = true;
    std::lock_guard<std::mutex> lock(Shared().mutex);
    for (std::size_t c = 0; c < kClasses; ++c) {
      while (FreeBlock* b = local.lists[c]) {
        local.lists[c] = b->next;
        b->next = Shared().lists[c];
        Shared().lists[c] = b;
      }
    }
  }
};
thread_local HandOn handOn;

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

FreeBlock* Refill(std::size_t c) {
  {
    std::lock_guard<std::mutex> lock(Shared().mutex);
    if (FreeBlock* list = Shared().lists[c]) {
      Shared().lists[c] = nullptr;
      return list;
    }
  }
  const std::size_t blockSize = (c + 1) * kGrain;
  char* chunk = static_cast<char*>(::operator new(kChunk));  // kept for the program's life
  FreeBlock* list = nullptr;
  for (std::size_t at = 0; at + blockSize <= kChunk; at += blockSize) {
    auto* b = reinterpret_cast<FreeBlock*>(chunk + at);
    b->next = list;
    list = b;
  }
  return list;
}

}  // namespace

void* PooledAllocate(std::size_t size) {
  if (!kPooling || size == 0 || size > kClasses * kGrain) return ::operator new(size);
  (void)&handOn;  // makes sure this thread hands its blocks on when it ends
  const std::size_t c = ClassOf(size);
  FreeBlock* b = local.lists[c];
  if (!b) b = Refill(c);
  local.lists[c] = b->next;
  return b;
}

void PooledFree(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (!kPooling || size == 0 || size > kClasses * kGrain) {
    ::operator delete(block);
    return;
  }
  const std::size_t c = ClassOf(size);
  auto* b = static_cast<FreeBlock*>(block);
  if (local.gone) {
    std::lock_guard<std::mutex> lock(Shared().mutex);
    b->next = Shared().lists[c];
    Shared().lists[c] = b;
    return;
  }
  b->next = local.lists[c];
  local.lists[c] = b;
}

}  // namespace engine
