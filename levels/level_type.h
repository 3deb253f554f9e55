/*
 * Names the level kinds; an only-score LevelMoves still reports Moves.
 */
#pragma once

#include <cstdint>

namespace Match3 {

enum class LevelType : std::int32_t {
  Timer = 0,
  Obstacle = 1,
  Moves = 2,
  OnlyScore = 3,
};

}  // namespace Match3
