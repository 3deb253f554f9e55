/*
 * Counts moves against numMoves and decides the level from two callbacks: OnMove wins on the score
 * or loses when the moves run out, and OnPieceCleared wins when the obstacle count reaches 0. Both
 * end in Level's GameWin or GameLose, whose routine waits for the board to settle before the
 * display shows the outcome.
 */
#include "levels/level_moves.h"

#include <string>

#include "board/game_grid.h"
#include "board/game_piece.h"
#include "engine/components.h"
#include "levels/game_over.h"
#include "levels/hud.h"

namespace Match3 {

void LevelMoves::OnSceneReady() {
  Hud* h = hud.Get();
  if (ObstaclesLevel) {
    // A kind listed twice is counted twice here, which matches CountClearedObstacle taking one off
    // for each matching entry.
    if (GameGrid* grid = gameGrid.Get())
      for (PieceType t : obstacleTypes)
        _numObstaclesLeft += static_cast<int>(grid->GetPiecesOfType(t).size());
    forSetStartHudUbstacles = _numObstaclesLeft;
    if (engine::SceneObject* o = Find("TargetTextTest"))
      if (auto* label = o->GetBehaviour<engine::TextLabel>())
        label->text = std::to_string(_numObstaclesLeft);
    if (h) h->SetScore(currentScore);
  }
  type = LevelType::Moves;
  if (h) h->SetLevelType(LevelType::Moves);
  if (h) h->SetRemaining(numMoves);
  if (onlyScoreLevel && h) {
    h->SetScore(currentScore);
    h->SetTarget(targetScore);
  }
}

void LevelMoves::OnMove() {
  _movesUsed += 1;
  // The swap's own matches are scored by now, its cascade not yet.
  if (onlyScoreLevel && currentScore >= targetScore) {
    if (engine::SceneObject* marker = playerPrefsDone.Get()) marker->SetActive(true);
    // Set before GameWin, since on a still board that call shows the outcome at once.
    if (engine::SceneObject* o = Find("GameOver"))
      if (auto* screen = o->GetBehaviour<GameOver>()) screen->onlyScore = true;
    GameWin();
  }
  const int remaining = numMoves - _movesUsed;
  if (Hud* h = hud.Get()) h->SetRemaining(remaining);
  LogLine("numMoves - _movesUsed= " + std::to_string(remaining));
  if (_movesUsed == numMoves) {
    if (currentScore >= targetScore) {
      engine::SceneObject* marker = playerPrefsDone.Get();
      LogLine(std::string("playerPrefsDone active = ") +
              (marker && marker->IsShown() ? "true" : "false"));
      GameWin();
    } else {
      GameLose();
    }
  }
}

void LevelMoves::AddPieceScore(GamePiece* piece) { Level::OnPieceCleared(piece); }

void LevelMoves::OnPieceCleared(GamePiece* piece) {
  AddPieceScore(piece);
  if (!ObstaclesLevel) return;
  // The piece's points are already in when a win is decided here. With 20 moves and 15 used the
  // bonus is 5 * 1000 = 5000.
  CountClearedObstacle(piece, obstacleTypes, _numObstaclesLeft,
                       (numMoves - _movesUsed) * ScorePerPieceCleared);
  // Obstacle levels of this kind count every cleared piece twice.
  AddPieceScore(piece);
}

}  // namespace Match3
