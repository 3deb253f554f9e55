#pragma once

// An engine's seedable random source, the same numbers everywhere.

#include <array>
#include <cstddef>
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
  // The whole state, to start a source again where this one stands.
  std::array<std::uint64_t, 4> State() const { return {s_[0], s_[1], s_[2], s_[3]}; }
  void SetState(const std::array<std::uint64_t, 4>& state) {
    for (std::size_t i = 0; i < 4; ++i) s_[i] = state[i];
  }

private:
  std::uint64_t s_[4];
};

}  // namespace engine
