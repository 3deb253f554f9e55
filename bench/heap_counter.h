#pragma once

#include <cstdint>

namespace bench {

// How many heap blocks this program has asked for so far (every operator new
// of the benchmark program is counted; see heap_counter.cpp).
std::uint64_t HeapBlocksMade();

}  // namespace bench
