#pragma once

#include <vector>

#include "board/piece_types.h"
#include "engine/handle.h"
#include "levels/level.h"

namespace engine {
class Registry;
}

namespace Match3 {

// A level with a fixed number of moves. Plain: decided when the moves run
// out, won if the score reached the target. Only-score: won at the end of the
// first move that leaves the score at the target. Obstacles: won at once when
// the last obstacle goes, with a bonus for every move left. The two flags
// combine.
class LevelMoves : public Level {
public:
  int numMoves = 0;
  int targetScore = 0;

private:
  int _movesUsed = 0;

public:
  bool onlyScoreLevel = false;
  engine::Ref<engine::SceneObject> playerPrefsDone;
  bool ObstaclesLevel = false;
  std::vector<PieceType> obstacleTypes;

private:
  int _numObstaclesLeft = 0;

public:
  static constexpr int ScorePerPieceCleared = 1000;  // bonus per move left
  int forSetStartHudUbstacles = 0;

  void OnSceneReady() override;
  void OnMove() override;
  void OnPieceCleared(GamePiece* piece) override;

  int MovesUsed() const { return _movesUsed; }
  int NumObstaclesLeft() const { return _numObstaclesLeft; }

private:
  void AddPieceScore(GamePiece* piece);
  friend void RegisterLevelTypes(engine::Registry&);
};

}  // namespace Match3
