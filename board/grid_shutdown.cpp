// How a board leaves ordinary play: the reset of a board without moves, the
// end-of-game switch, and the exit of a tutorial board.

#include <string>

#include "board/clearable_piece.h"
#include "board/color_piece.h"
#include "board/game_grid.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "levels/feedback.h"
#include "story/plot_controller.h"

namespace Match3 {

void GameGrid::SearchPossibleMatches() {
  for (int x = 0; x < xDim; ++x) {
    for (int y = 0; y < yDim; ++y) {
      GamePiece* piece = PieceAt(x, y);
      if (!piece || piece->Type() != PieceType::Normal || !piece->IsColored()) continue;
      const ColorType c = piece->ColorComponent()->Color();
      auto sameColour = [&](int nx, int ny) {
        GamePiece* other = PieceAt(nx, ny);
        return other && other->IsColored() && other->ColorComponent()->Color() == c;
      };
      const char* mark = nullptr;
      if (x < xDim - 1 && sameColour(x + 1, y))
        mark = " X";
      else if (y < yDim - 1 && sameColour(x, y + 1))
        mark = " Y";
      if (!mark) continue;
      if (GetLog().Enabled()) LogLine(std::to_string(x) + ";" + std::to_string(y) + mark);
      if (ClearablePiece* clearable = piece->ClearableComponent()) clearable->Clue();
      return;
    }
  }
}

void GameGrid::SpawnUnavailablePieces() {}

void GameGrid::SpawnUnavailablePieces0() {
  for (int y = 0; y < yDim; ++y)
    for (int x = 0; x < xDim; ++x) {
      // Visits every cell and leaves it as it is.
    }
}

void GameGrid::DeleteAllPiecse() {
  // Obstacles stay: ClearPieceObst refuses stumps, holes, stones and boxes,
  // and bubbles and stones are not even offered. What goes are the ordinary
  // and special pieces, each scored through the level; a special piece still
  // fires its row, column or colour. The player is told first, so the free
  // points do not come as a surprise.
  RaiseFeedback(*this, FeedbackEvent::NoMoves);
  for (int y = 0; y < yDim; ++y) {
    for (int x = 0; x < xDim; ++x) {
      GamePiece* piece = PieceAt(x, y);
      if (!piece) continue;  // an unset cell of a tutorial board holds nothing
      if (piece->Type() == PieceType::Bubble || piece->Type() == PieceType::Stone) continue;
      ClearPieceObst(x, y);
    }
  }
  // The refill arms the watchdog again when it ends.
  stopClue = true;
  StartRoutine(Fill(), "Fill");
}

engine::Routine GameGrid::GridOff() {
  co_await engine::Seconds{greedOffTime};
  if (!nameSceneLoad.empty()) {
    // Switching the board off stops every other pending GridOff of it, so
    // only the first one loads the scene.
    Object().SetActive(false);
    GetEngine().LoadScene(nameSceneLoad);
    LogLine(nameSceneLoad);
    co_return;
  }
  engine::SceneObject* plot = FindTagged("TreaningObj");
  if (!plot) co_return;
  if (PlotController* controller = plot->GetBehaviour<PlotController>()) controller->enableOn();
}

void GameGrid::GameOver() { _gameOver = true; }

}  // namespace Match3
