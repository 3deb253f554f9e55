#pragma once

#include <vector>

#include "board/piece_types.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "levels/level_type.h"

namespace Match3 {

class GameGrid;
class GamePiece;
class Hud;

// The level rules of a level scene, on the object named "Level": keeps the
// score and the star thresholds, hears of every move and every cleared piece,
// and once its kind decides the level, waits for the board to be still before
// the display shows the outcome.
class Level : public engine::Behaviour {
public:
  engine::Ref<GameGrid> gameGrid;
  engine::Ref<Hud> hud;
  int score1Star = 0;
  int score2Star = 0;
  int score3Star = 0;

protected:
  LevelType type = LevelType::Timer;
  int currentScore = 0;

private:
  bool _didWin = false;
  int scoreAtDecision_ = 0;

public:
  LevelType Type() const { return type; }
  int CurrentScore() const { return currentScore; }
  bool DidWin() const { return _didWin; }
  // The score when the level was last decided: the points of pieces still
  // clearing after it come later and decide nothing.
  int ScoreAtDecision() const { return scoreAtDecision_; }

  // The level's operations, declared in their slot order.
protected:
  virtual void GameWin();
  virtual void GameLose();

public:
  virtual void OnMove();
  virtual void OnPieceCleared(GamePiece* piece);

protected:
  virtual engine::Routine WaitForGridFill();

  // Counts a cleared piece down once for every entry of `kinds` that names its
  // kind. Reaching exactly 0 adds the move bonus and wins; counts that go on
  // below 0 (obstacles cleared after the win) win nothing more.
  void CountClearedObstacle(GamePiece* piece, const std::vector<PieceType>& kinds,
                            int& obstaclesLeft, int moveBonus);

public:
  void OnSceneReady() override;
};

}  // namespace Match3
