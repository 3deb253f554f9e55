#pragma once

#include <cstdint>

namespace engine {

// The one seedable random source of an engine, so a run can be replayed
// exactly. Same numbers on every compiler and library (no std distributions).
class Random {
public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);
  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  std::uint64_t Next();

private:
  std::uint64_t s_[4];
};

}  // namespace engine
