// Filling: pieces fall one cell per step, slide diagonally past blockers and
// enter from above, until the board is full and still.

#include "board/color_piece.h"
#include "board/game_grid.h"
#include "board/meta_corutene.h"
#include "board/movable_piece.h"
#include "engine/engine.h"

namespace Match3 {

engine::Routine GameGrid::Fill() {
  if (treaningLevel) co_return;  // tutorial boards never fill
  stopClue = false;
  _isFilling = true;
  co_await engine::Seconds(fillPouse);
  for (;;) {
    co_await engine::Seconds(fillTime);
    while (FillStep()) {
      _inverse = !_inverse;
      co_await engine::Seconds(fillTime);
    }
    if (!ClearAllValidMatches()) break;
    co_await engine::Seconds(fillPouse);
  }
  // One flag for all passes: it reads false as soon as any pass ends.
  _isFilling = false;
  if (!stopClue) {
    if (MetaCorutene* watchdog = MetaCor.Get()) watchdog->IsMatching();
    destroyShine();
    LogLine("!treaningLevel  && !stopClue");
  }
  stopClue = false;
}

void GameGrid::MovePieceInto(GamePiece* piece, int x, int y, int nx, int ny) {
  GamePiece* empty = PieceAt(nx, ny);
  if (empty && !IsPlainEmpty(*empty)) {
    Destroy(&empty->Object());
    empty = nullptr;
  }
  piece->MovableComponent()->Move(nx, ny, fillTime);
  Cell(nx, ny) = piece;
  // The free cell's placeholder moves up to the cell the piece left, made new
  // there rather than destroyed below and copied again above.
  if (!empty || !LeaveEmptyAt(*empty, x, y)) SpawnNewPiece(x, y, PieceType::Empty);
}

bool GameGrid::IsPlainEmpty(const GamePiece& piece) const {
  const engine::Template& t = _piecePrefabDict[static_cast<size_t>(PieceType::Empty)];
  const engine::SceneObject* proto = t.Prototype();
  const engine::SceneObject& o = piece.Object();
  // Only the bare placeholder a copy of the template would be again: the
  // piece alone on an object of its own under the board, nothing changed.
  return piece.Type() == PieceType::Empty && proto && proto->ChildCount() == 0 &&
         proto->Behaviours().size() == 1 && proto->Tags().empty() && o.Parent() == &Object() &&
         o.Behaviours().size() == 1 && o.Tags().empty() && o.ActiveFlag() &&
         o.LocalScale() == proto->LocalScale();
}

bool GameGrid::LeaveEmptyAt(GamePiece& empty, int x, int y) {
  engine::SceneObject& o = empty.Object();
  if (!GetEngine().Renew(&o)) {
    Destroy(&o);
    return false;
  }
  const engine::SceneObject* proto =
      _piecePrefabDict[static_cast<size_t>(PieceType::Empty)].Prototype();
  if (o.Name() != proto->Name()) o.SetName(proto->Name());
  const engine::Vec2 w = GetWorldPosition(x, y);
  o.SetPosition({w.x, w.y, 0});
  o.SetRotation(0);
  Cell(x, y) = &empty;
  empty.Init(x, y, this, PieceType::Empty);
  return true;
}

bool GameGrid::TryDiagonalSlide(GamePiece* piece, int x, int y) {
  for (int d = -1; d <= 1; d += 2) {
    const int nx = x + (_inverse ? -d : d);
    if (nx < 0 || nx >= xDim) continue;
    const GamePiece* target = PieceAt(nx, y + 1);
    if (!target || target->Type() != PieceType::Empty) continue;
    // Walk up the free cell's column: a movable piece will fall into it
    // straight; a blocker means nothing can come from above, so slide.
    bool slide = false;
    for (int r = y; r >= 0; --r) {
      const GamePiece* above = PieceAt(nx, r);
      if (above && above->IsMovable()) break;
      if (!above || above->Type() != PieceType::Empty) {
        slide = true;  // an unset cell blocks like a stump
        break;
      }
    }
    if (!slide) continue;
    MovePieceInto(piece, x, y, nx, y + 1);
    return true;
  }
  return false;
}

bool GameGrid::EnterFromAbove(int x) {
  GamePiece* top = PieceAt(x, 0);
  if (!top || top->Type() != PieceType::Empty) return false;
  const engine::Template& normal = _piecePrefabDict[static_cast<size_t>(PieceType::Normal)];
  if (!normal.IsSet()) {
    engine::Log& log = GetEngine().GetLog();
    if (log.Enabled())
      log.Write("GameGrid: no template for piece kind Normal; column " + std::to_string(x) +
                " gets no new piece");
    return false;
  }
  const engine::Vec2 w = GetWorldPosition(x, -1);
  engine::SceneObject* o = MakeFromTemplate(normal, {w.x, w.y, 0}, 0, &Object());
  GamePiece* piece = o ? o->GetBehaviour<GamePiece>() : nullptr;
  if (!piece) {
    if (o) Destroy(o);
    return false;
  }
  Destroy(&top->Object());
  Cell(x, 0) = piece;
  piece->Init(x, -1, this, PieceType::Normal);
  if (MovablePiece* movable = piece->MovableComponent())
    movable->Move(x, 0, fillTime);
  else {
    // A template that cannot move just appears in its cell.
    piece->Init(x, 0, this, PieceType::Normal);
    const engine::Vec2 cell = GetWorldPosition(x, 0);
    o->SetPosition({cell.x, cell.y, 0});
  }
  if (ColorPiece* color = piece->ColorComponent())
    color->SetColor(static_cast<ColorType>(Rng().Range(0, color->NumColors())));
  return true;
}

bool GameGrid::RowHasEmpty(int y) const {
  for (int x = 0; x < xDim; ++x) {
    const GamePiece* p = PieceAt(x, y);
    if (p && p->Type() == PieceType::Empty) return true;
  }
  return false;
}

bool GameGrid::FillStep() {
  bool moved = false;
  // Bottom-up, so a whole column above a free cell descends together.
  for (int y = yDim - 2; y >= 0; --y) {
    // A piece only falls or slides into a free cell of the row below, and the
    // row's own moves only fill that row's free cells: without one, skip it.
    if (!RowHasEmpty(y + 1)) continue;
    for (int i = 0; i < xDim; ++i) {
      const int x = _inverse ? xDim - 1 - i : i;
      GamePiece* piece = PieceAt(x, y);
      if (!piece || !piece->IsMovable()) continue;
      const GamePiece* below = PieceAt(x, y + 1);
      if (below && below->Type() == PieceType::Empty) {
        MovePieceInto(piece, x, y, x, y + 1);
        moved = true;
        continue;
      }
      if (TryDiagonalSlide(piece, x, y)) moved = true;
    }
  }
  for (int x = 0; x < xDim; ++x)
    if (EnterFromAbove(x)) moved = true;
  return moved;
}

void GameGrid::initial2() {}

void GameGrid::reSwaping(GamePiece* piece1) { (void)piece1; }

}  // namespace Match3
