/*
 * Condenses a level of whichever kind into one LevelStanding, so that its readers need not know
 * the level types. StandingOf tests for each kind in turn and fills the fields that kind has,
 * leaving the rest at their defaults. StandingOfScene looks the level up afresh on each call,
 * while SceneLevel keeps what it found in the caller's Ref.
 */
#include "levels/level_standing.h"

#include <algorithm>

#include "board/game_grid.h"
#include "engine/behaviour.h"
#include "engine/scene_object.h"
#include "levels/level.h"
#include "levels/level_moves.h"
#include "levels/level_obstacles.h"
#include "levels/level_timer.h"

namespace Match3 {

std::optional<LevelStanding> StandingOf(const Level& level) {
  LevelStanding s;
  s.score = level.CurrentScore();
  if (const auto* moves = engine::BehaviourAs<LevelMoves>(&level)) {
    // Held at 0: 20 moves with 21 used would give -1.
    s.movesLeft = std::max(0, moves->numMoves - moves->MovesUsed());
    s.movesMade = moves->MovesUsed();
    s.targetScore = moves->targetScore;
    if (moves->ObstaclesLevel) {
      s.goal = LevelStanding::Goal::Obstacles;
      s.obstaclesLeft = std::max(0, moves->NumObstaclesLeft());
      // A view into the level's own list, so the standing must not outlive the level.
      s.obstacleKinds = moves->obstacleTypes;
      s.moveBonusPerMove = LevelMoves::ScorePerPieceCleared;
      s.scoreWinsToo = true;
    }
  } else if (const auto* obstacles = engine::BehaviourAs<LevelObstacles>(&level)) {
    s.goal = LevelStanding::Goal::Obstacles;
    s.movesLeft = std::max(0, obstacles->numMoves - obstacles->MovesUsed());
    s.movesMade = obstacles->MovesUsed();
    s.obstaclesLeft = std::max(0, obstacles->NumObstaclesLeft());
    s.obstacleKinds = obstacles->obstacleTypes;
    s.moveBonusPerMove = LevelObstacles::ScorePerPieceCleared;
  } else if (const auto* timer = engine::BehaviourAs<LevelTimer>(&level)) {
    s.timed = true;
    s.targetScore = timer->targetScore;
  } else {
    return std::nullopt;
  }
  const GameGrid* grid = level.gameGrid.Get();
  // Without a grid the level counts as undecided.
  s.decided = grid && grid->IsGameOver();
  s.won = level.DidWin();
  s.scoreAtDecision = level.ScoreAtDecision();
  return s;
}

Level* SceneLevel(const engine::Behaviour& from, engine::Ref<Level>& cache) {
  // A failed lookup leaves the cache empty, so the next call searches again.
  if (!cache) {
    engine::SceneObject* object = from.Find("Level");
    cache = object ? object->GetBehaviour<Level>() : nullptr;
  }
  return cache.Get();
}

std::optional<LevelStanding> StandingOfScene(const engine::Behaviour& from) {
  engine::SceneObject* object = from.Find("Level");
  const Level* level = object ? object->GetBehaviour<Level>() : nullptr;
  if (!level) return std::nullopt;
  return StandingOf(*level);
}

}  // namespace Match3
