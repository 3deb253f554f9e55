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

// A list of free blocks of one size, with its last block, so that a whole
// list is handed from one owner to another in one step however long it is.
struct FreeList {
  FreeBlock* head = nullptr;
  FreeBlock* tail = nullptr;

  void Push(FreeBlock* b) {
    b->next = head;
    head = b;
    if (!tail) tail = b;
  }
  FreeBlock* Pop() {
    FreeBlock* b = head;
    head = b->next;
    if (!head) tail = nullptr;
    return b;
  }
  // Moves every block of `other` to the front of this list.
  void TakeAll(FreeList& other) {
    if (!other.head) return;
    other.tail->next = head;
    if (!tail) tail = other.tail;
    head = other.head;
    other.head = other.tail = nullptr;
  }
};

// Free blocks of threads that ended, for the threads that come after. Never
// destroyed: blocks may still be freed while the program shuts down.
struct SharedLists {
  std::mutex mutex;
  FreeList lists[kClasses];
};
SharedLists& Shared() {
  static SharedLists* shared = new SharedLists;
  return *shared;
}

struct LocalLists {
  FreeList lists[kClasses];
  bool gone = false;  // the thread is ending: frees go to the shared lists
};
thread_local LocalLists local;

// At the end of a thread its free blocks go to the shared lists, a list at a
// time: a thread that ends while others run holds the lock only briefly.
struct HandOn {
  ~HandOn() {
    local.gone = true;
    std::lock_guard<std::mutex> lock(Shared().mutex);
    for (std::size_t c = 0; c < kClasses; ++c) Shared().lists[c].TakeAll(local.lists[c]);
  }
};
thread_local HandOn handOn;

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

// Fills this thread's empty list of class c: with the blocks threads that
// ended left, or with a new chunk carved into blocks.
void Refill(std::size_t c) {
  {
    std::lock_guard<std::mutex> lock(Shared().mutex);
    if (Shared().lists[c].head) {
      local.lists[c].TakeAll(Shared().lists[c]);
      return;
    }
  }
  const std::size_t blockSize = (c + 1) * kGrain;
  char* chunk = static_cast<char*>(::operator new(kChunk));  // kept for the program's life
  for (std::size_t at = 0; at + blockSize <= kChunk; at += blockSize)
    local.lists[c].Push(reinterpret_cast<FreeBlock*>(chunk + at));
}

}  // namespace

void* PooledAllocate(std::size_t size) {
  if (!kPooling || size == 0 || size > kClasses * kGrain) return ::operator new(size);
  (void)&handOn;  // makes sure this thread hands its blocks on when it ends
  const std::size_t c = ClassOf(size);
  if (!local.lists[c].head) Refill(c);
  return local.lists[c].Pop();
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
    Shared().lists[c].Push(b);
    return;
  }
  local.lists[c].Push(b);
}

}  // namespace engine
