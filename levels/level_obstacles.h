#pragma once

#include <vector>

#include "board/piece_types.h"
#include "levels/level.h"

namespace engine {
class Registry;
}

namespace Match3 {

// A level won by clearing every obstacle within a number of moves; the last
// obstacle brings a bonus for every move left. No score goal.
class LevelObstacles : public Level {
public:
  int numMoves = 0;
  std::vector<PieceType> obstacleTypes;
  static constexpr int ScorePerPieceCleared = 1000;  // bonus per move left

private:
  int _movesUsed = 0;
  int _numObstaclesLeft = 0;

public:
  void OnSceneReady() override;
  void OnMove() override;
  void OnPieceCleared(GamePiece* piece) override;

  int MovesUsed() const { return _movesUsed; }
  int NumObstaclesLeft() const { return _numObstaclesLeft; }

private:
  friend void RegisterLevelTypes(engine::Registry&);
};

}  // namespace Match3
