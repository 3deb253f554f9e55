#pragma once

// Sixteen cells at a time: what the hint search and the simulator's move
// search share. A board is laid out row by row in bytes, each row followed by
// kLaneReach cells that hold nothing, with `top` such rows above the board and
// kLaneReach below it, so a test that reaches a few cells past an edge reads
// the margin rather than the next row's start.

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Match3 {

constexpr int kLane = 16;
constexpr int kLaneReach = 3;

using Lanes = signed char __attribute__((vector_size(kLane)));

inline Lanes LoadLanes(const signed char* p) {
  Lanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline bool AnyLane(Lanes v) {
  std::uint64_t halves[2];
  std::memcpy(halves, &v, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

inline int FirstLane(Lanes v) {
  for (int i = 0; i < kLane; ++i)
    if (v[i]) return i;
  return -1;
}

// Bit i set for every lane i that is all ones (a comparison's true), lane 0
// the lowest bit, on any processor: each byte's top bit gathered into the top
// byte by one multiplication.
inline std::uint32_t GatherLaneBits(Lanes v) {
  std::uint64_t halves[2];
  std::memcpy(halves, &v, sizeof halves);
  constexpr std::uint64_t kTops = 0x8080808080808080ull, kGather = 0x0002040810204081ull;
  const auto gather = [](std::uint64_t h) {
    return static_cast<std::uint32_t>(((h & kTops) * kGather) >> 56);
  };
  return gather(halves[0]) | gather(halves[1]) << 8;
}

// The same bits, by the processor's own instruction where it has one.
inline std::uint32_t LaneBits(Lanes v) {
#if defined(__SSE2__)
  __m128i bytes;
  std::memcpy(&bytes, &v, sizeof bytes);
  return static_cast<std::uint32_t>(_mm_movemask_epi8(bytes));
#else
  return GatherLaneBits(v);
#endif
}

// Set bits, without the processor's own count (the builds ask for no
// particular processor).
inline int CountBits(std::uint64_t v) {
  v = v - ((v >> 1) & 0x5555555555555555ull);
  v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
  v = (v + (v >> 4)) & 0x0f0f0f0f0f0f0f0full;
  return static_cast<int>((v * 0x0101010101010101ull) >> 56);
}

// Where cell (x, y) of a width x height board lies in the laid-out bytes.
struct LaneLayout {
  int width = 0;
  int height = 0;
  int top = 0;  // margin rows above the board

  int Stride() const { return width + kLaneReach; }
  int Index(int x, int y) const { return (y + top) * Stride() + x; }
  int FirstRow() const { return top * Stride(); }
  // The board's rows with their margins, where scan blocks start.
  int RowCells() const { return height * Stride(); }
  // Every byte a block of sixteen may read, margins and the last block's
  // overrun included.
  int Bytes() const { return Stride() * (top + height + kLaneReach) + kLane; }
};

}  // namespace Match3
