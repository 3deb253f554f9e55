#include "levels/level.h"

#include "board/game_grid.h"
#include "board/game_piece.h"
#include "levels/hud.h"

namespace Match3 {

void Level::OnSceneReady() {
  if (Hud* h = hud.Get()) h->SetScore(currentScore);
}

void Level::OnMove() {}

void Level::OnPieceCleared(GamePiece* piece) {
  if (piece) currentScore += piece->score;
  if (Hud* h = hud.Get()) h->SetScore(currentScore);
}

void Level::GameWin() {
  if (GameGrid* grid = gameGrid.Get()) grid->GameOver();
  _didWin = true;
  scoreAtDecision_ = currentScore;
  StartRoutine(WaitForGridFill(), "WaitForGridFill");
}

void Level::GameLose() {
  if (GameGrid* grid = gameGrid.Get()) grid->GameOver();
  _didWin = false;
  scoreAtDecision_ = currentScore;
  StartRoutine(WaitForGridFill(), "WaitForGridFill");
}

engine::Routine Level::WaitForGridFill() {
  // The first test runs inside the deciding call: a still board shows the
  // outcome at once, a filling one when it comes to rest.
  while (gameGrid && gameGrid->IsFilling()) co_await engine::NextFrame();
  // The outcome of the latest decision, not of the one that started us: a win
  // followed by a loss within one fill shows the loss from both routines.
  Hud* h = hud.Get();
  if (!h) co_return;
  if (_didWin)
    h->OnGameWin(currentScore);
  else
    h->OnGameLose();
}

void Level::CountClearedObstacle(GamePiece* piece, const std::vector<PieceType>& kinds,
                                 int& obstaclesLeft, int moveBonus) {
  if (!piece) return;
  for (PieceType t : kinds) {
    if (t != piece->Type()) continue;
    obstaclesLeft -= 1;
    Hud* h = hud.Get();
    if (h) h->SetTarget(obstaclesLeft);
    if (obstaclesLeft == 0) {
      currentScore += moveBonus;
      if (h) h->SetScore(currentScore);
      GameWin();
    }
  }
}

}  // namespace Match3
