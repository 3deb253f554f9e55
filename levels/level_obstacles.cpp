/*
 * Counts the listed obstacle kinds on the board at scene start, then lets CountClearedObstacle
 * take the count down and win at exactly 0, while OnMove can only lose.
 */
#include "levels/level_obstacles.h"

#include "board/game_grid.h"
#include "board/game_piece.h"
#include "levels/hud.h"

namespace Match3 {

void LevelObstacles::OnSceneReady() {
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
  // The points go in first, so the score kept at a win includes the last obstacle's.
  Level::OnPieceCleared(piece);
  CountClearedObstacle(piece, obstacleTypes, _numObstaclesLeft,
                       (numMoves - _movesUsed) * ScorePerPieceCleared);
}

}  // namespace Match3
