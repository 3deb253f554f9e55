// The player's swap: press, enter, release, and the swap itself.

#include "board/clear_color_piece.h"
#include "board/color_piece.h"
#include "board/feedback.h"
#include "board/game_grid.h"
#include "board/meta_corutene.h"
#include "board/movable_piece.h"
#include "board/tutorial_host.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "levels/level.h"

namespace Match3 {

void GameGrid::PressPiece(GamePiece* piece) { _pressedPiece = piece; }

namespace {
// How much larger a marked piece's picture is drawn.
constexpr float kMarkedScale = 1.2f;

// The pictures grow, not the piece: its touch area keeps to its cell.
void ShowMarked(GamePiece& piece, bool marked) {
  const float s = marked ? kMarkedScale : 1.0f;
  for (engine::SceneObject* look : piece.Object().Children()) look->SetLocalScale({s, s, 1});
}
}  // namespace

void GameGrid::MarkPiece(GamePiece* piece) {
  if (GamePiece* old = _markedPiece.Get()) ShowMarked(*old, false);
  _markedPiece = piece;
  if (piece) ShowMarked(*piece, true);
}

void GameGrid::EnterPiece(GamePiece* piece) { _enteredPiece = piece; }

void GameGrid::ReleasePiece() {
  GamePiece* pressed = _pressedPiece.Get();
  GamePiece* entered = _enteredPiece.Get();
  if (!pressed || !entered || !IsAdjacent(pressed, entered)) return;
  SwapPieces(pressed, entered);
  LogLine("IsAdjacent");
}

bool GameGrid::IsAdjacent(GamePiece* piece1, GamePiece* piece2) {
  if (!piece1 || !piece2) return false;
  const int dx = piece1->X() - piece2->X();
  const int dy = piece1->Y() - piece2->Y();
  return (dx == 0 && (dy == 1 || dy == -1)) || (dy == 0 && (dx == 1 || dx == -1));
}

namespace {
// A rainbow swapped with a coloured piece takes the partner's colour and fires.
bool FiresAsRainbow(const GamePiece* rainbow, const GamePiece* partner) {
  return rainbow->Type() == PieceType::Rainbow && rainbow->IsClearable() && partner->IsColored();
}

bool IsLinePiece(const GamePiece* p) {
  return p->Type() == PieceType::RowClear || p->Type() == PieceType::ColumnClear;
}
}  // namespace

void GameGrid::SwapPieces(GamePiece* piece1, GamePiece* piece2) {
  LogLine("Swap");
  if (_gameOver || !piece1 || !piece2 || piece1 == piece2) return;
  if (!piece1->IsMovable() || !piece2->IsMovable()) return;
  // A piece that is being cleared (or belongs to no cell) is still on screen
  // and can be touched; swapping it would overwrite its cell's new occupant.
  if (!InTable(piece1) || !InTable(piece2)) return;

  // Pieces leaving the board during the clears below are reclaimed only at
  // the end of the frame, but hold them as references all the same.
  const engine::Ref<GamePiece> p1(piece1), p2(piece2);
  const int ax = piece1->X(), ay = piece1->Y();
  const int bx = piece2->X(), by = piece2->Y();
  Cell(ax, ay) = piece2;
  Cell(bx, by) = piece1;

  const bool accepted =
      (FindMatch(piece1, bx, by, _matchBuffer) || FindMatch(piece2, ax, ay, _matchBuffer) ||
       piece1->Type() == PieceType::Rainbow || piece2->Type() == PieceType::Rainbow) &&
      TutorialAllowsSwap(*this, *piece1, *piece2);
  if (!accepted) {
    piece1->MovableComponent()->MoveBack(bx, by, fillTime);
    piece2->MovableComponent()->MoveBack(ax, ay, fillTime);
    Cell(ax, ay) = piece1;
    Cell(bx, by) = piece2;
    RaiseFeedback(*this, FeedbackEvent::RefusedSwap);
    return;
  }

  RaiseFeedback(*this, FeedbackEvent::Swap);
  if (GetEngine().GetPlayRecords())
    _takenSwaps.push_back({GetEngine().GameTime() - GetEngine().GameTimeAtSceneStart(), ax, ay, bx,
                           by, static_cast<long long>(GetEngine().FramesSinceSceneStart()) - 1});
  piece1->MovableComponent()->Move(bx, by, fillTime);
  piece2->MovableComponent()->Move(ax, ay, fillTime);

  if (FiresAsRainbow(piece1, piece2)) {
    if (auto* colour = dynamic_cast<ClearColorPiece*>(piece1->ClearableComponent()))
      colour->SetColor(piece2->ColorComponent()->Color());
    ClearPiece(piece1->X(), piece1->Y());
  }
  if (p1 && p2 && FiresAsRainbow(piece2, piece1)) {
    if (auto* colour = dynamic_cast<ClearColorPiece*>(piece2->ClearableComponent()))
      colour->SetColor(piece1->ColorComponent()->Color());
    ClearPiece(piece2->X(), piece2->Y());
  }

  ClearAllValidMatches();

  // A line piece fires at its new cell after the lines are cleared; if it was
  // cleared as part of a line, whatever now stands there fires instead.
  if (p1 && IsLinePiece(piece1)) ClearPiece(piece1->X(), piece1->Y());
  if (p2 && IsLinePiece(piece2)) ClearPiece(piece2->X(), piece2->Y());

  if (!treaningLevel) {
    if (MetaCorutene* watchdog = MetaCor.Get()) watchdog->IsMatching();
    destroyShine();
    LogLine("if (!treaningLevel)");
  }
  _pressedPiece = nullptr;
  _enteredPiece = nullptr;
  StartRoutine(Fill(), "Fill");
  if (Level* rules = level.Get()) rules->OnMove();
}

}  // namespace Match3
