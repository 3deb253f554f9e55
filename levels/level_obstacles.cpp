#include "levels/level_obstacles.h"

#include "board/game_grid.h"
#include "board/game_piece.h"
#include "levels/hud.h"

namespace Match3 {

void LevelObstacles::Start() {
  type = LevelType::Obstacle;
  if (GameGrid* grid = gameGrid.Get())
    for (PieceType t : obstacleTypes)
      _numObstaclesLeft += static_cast<int>(grid->GetPiecesOfType(t).size());
  if (Hud* h = hud.Get()) {
    h->SetLevelType(type);
    h->SetScore(currentScore);
    h->SetTarget(_numObstaclesLeft);
    h->SetRemaining(numMoves);
  }
}

void LevelObstacles::OnMove() {
  _movesUsed += 1;
  if (Hud* h = hud.Get()) h->SetRemaining(numMoves - _movesUsed);
  if (_movesUsed == numMoves && _numObstaclesLeft > 0) GameLose();
}

void LevelObstacles::OnPieceCleared(GamePiece* piece) {
  Level::OnPieceCleared(piece);
  if (!piece) return;
  for (PieceType t : obstacleTypes) {
    if (t != piece->Type()) continue;
    _numObstaclesLeft -= 1;
    Hud* h = hud.Get();
    if (h) h->SetTarget(_numObstaclesLeft);
    // Exactly zero: obstacles cleared after the win take the count below and
    // do not win again.
    if (_numObstaclesLeft == 0) {
      currentScore += (numMoves - _movesUsed) * ScorePerPieceCleared;
      if (h) h->SetScore(currentScore);
      GameWin();
    }
  }
}

}  // namespace Match3
