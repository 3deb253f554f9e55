#include "app/common/process_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace app {

void MapLargeBlocksWhole() {
#if defined(__GLIBC__)
  // A block this large or larger is a picture's pixels, or as good as one.
  constexpr int kWholeBytes = 256 * 1024;
  mallopt(M_MMAP_THRESHOLD, kWholeBytes);
#endif
}

}  // namespace app
