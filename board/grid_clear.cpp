// Clearing cells: the single-cell clear, the neighbour hits on obstacles and
// the clears of whole rows, columns and colours.

#include "board/clearable_piece.h"
#include "board/color_piece.h"
#include "board/feedback.h"
#include "board/game_grid.h"
#include "board/tutorial_host.h"
#include "engine/engine.h"

namespace Match3 {

namespace {
// Kinds that only the obstacle rules change: stumps, holes, stones, boxes.
bool RefusesClearing(PieceType t) {
  return static_cast<int>(t) >= static_cast<int>(PieceType::Stump) &&
         static_cast<int>(t) <= static_cast<int>(PieceType::WoodBox2);
}

ClearablePiece* ClearableOrNull(const GamePiece* p) {
  if (!p) return nullptr;  // an unset cell holds nothing
  ClearablePiece* c = p->ClearableComponent();
  if (!c || c->IsBeingCleared() || RefusesClearing(p->Type())) return nullptr;
  return c;
}
}  // namespace

bool GameGrid::ClearPiece(int x, int y) {
  LogLine("to be clerable");
  ClearablePiece* clearable = ClearableOrNull(PieceAt(x, y));
  if (!clearable) return false;
  // The piece still holds its cell while it clears (a line piece meets its
  // own cell and refuses it); the cell changes hands right after.
  ++_clearedPieces;
  RaiseFeedback(*this, FeedbackEvent::Clear, CascadeStepOfAClearNow());
  clearable->Clear();
  SpawnNewPiece(x, y, PieceType::Empty);
  ClearObstacles(x, y);
  return true;
}

bool GameGrid::ClearPieceObst(int x, int y) {
  ClearablePiece* clearable = ClearableOrNull(PieceAt(x, y));
  if (!clearable) return false;
  clearable->Clear();
  SpawnNewPiece(x, y, PieceType::Empty);
  return true;
}

void GameGrid::HitObstacle(int x, int y, bool fromAboveOrBelow) {
  GamePiece* p = PieceAt(x, y);
  if (!p) return;
  const PieceType kind = p->Type();
  bool hit = kind == PieceType::Bubble || kind == PieceType::Stone || kind == PieceType::Stone2 ||
             kind == PieceType::WoodBox;
  // A WoodBox2 reacts only to clears in its own row.
  if (kind == PieceType::WoodBox2) hit = !fromAboveOrBelow;
  ClearablePiece* clearable = p->ClearableComponent();
  if (!hit || !clearable) return;
  clearable->Clear();

  p = PieceAt(x, y);
  if (!p) return;
  const ClearablePiece* after = p->ClearableComponent();
  const int hits = after ? after->stoneNum : 0;
  bool broken = false;
  switch (p->Type()) {
    case PieceType::Stone:
      broken = hits == 2;
      break;
    case PieceType::Stone2:
      broken = hits == 3;
      break;
    case PieceType::Bubble:
    case PieceType::WoodBox:
    case PieceType::WoodBox2:
      broken = true;
      break;
    default:
      break;
  }
  RaiseFeedback(*this, broken ? FeedbackEvent::ObstacleBroken : FeedbackEvent::ObstacleHit);
  if (broken) SpawnNewPiece(x, y, PieceType::Empty);
}

void GameGrid::TutorialHandOver() {
  engine::SceneObject* plot = FindTagged("TreaningObj");
  if (!plot) return;
  if (TutorialHost* host = TutorialHostOn(*plot)) host->enableOff();
  StartRoutine(GridOff(), "GridOff");
}

void GameGrid::ClearObstacles(int x, int y) {
  if (x - 1 >= 0) HitObstacle(x - 1, y, false);
  if (x + 1 < xDim) HitObstacle(x + 1, y, false);
  if (y - 1 >= 0) HitObstacle(x, y - 1, true);
  if (y + 1 < yDim) HitObstacle(x, y + 1, true);
  // The first clear on a tutorial board ends its step of the tutorial.
  if (treaningLevel) TutorialHandOver();
}

engine::Routine GameGrid::ClearPieceCorutene() { co_return; }

void GameGrid::ClearRow(int row) {
  for (int x = 0; x < xDim; ++x) ClearPiece(x, row);
}

void GameGrid::ClearColumn(int column) {
  for (int y = 0; y < yDim; ++y) ClearPiece(column, y);
}

void GameGrid::ClearColor(ColorType color) {
  for (int x = 0; x < xDim; ++x)
    for (int y = 0; y < yDim; ++y) {
      if (color == ColorType::Any) {
        ClearPiece(x, y);
        continue;
      }
      const GamePiece* p = PieceAt(x, y);
      if (p && p->IsColored() && p->ColorComponent()->Color() == color) ClearPiece(x, y);
    }
}

std::vector<GamePiece*> GameGrid::GetPiecesOfType(PieceType type) {
  std::vector<GamePiece*> found;
  for (int x = 0; x < xDim; ++x)
    for (int y = 0; y < yDim; ++y)
      if (GamePiece* p = PieceAt(x, y); p && p->Type() == type) found.push_back(p);
  return found;
}

}  // namespace Match3
