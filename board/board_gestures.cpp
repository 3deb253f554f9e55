/*
 * Turns one finger's raw pointer events into the touches a match board plays by, so that a swap
 * can be made by dragging a piece or by tapping two neighbours in turn. Feed takes events in order
 * and hands them to Press, Move and Lift, which append touches to the caller's list: raw ones
 * passed on, or made-up ones at cell centres. The start cell, the board and two flags carry the
 * gesture from press to lift. SuggestDrag stands apart: it picks the two ends of a drag on the
 * shown board.
 */
#include "board/board_gestures.h"

#include <cmath>
#include <cstdlib>
#include <span>

#include "board/swap_finder.h"
#include "engine/scene_object.h"

namespace Match3 {

using Kind = engine::PointerEvent::Kind;

namespace {

GameGrid* BoardOf(engine::SceneObject* hit) {
  GamePiece* piece = hit ? hit->GetBehaviour<GamePiece>() : nullptr;
  return piece ? piece->GameGridRef() : nullptr;
}

// The raw event as it is, on what the engine found under it.
engine::Touch AsItIs(const engine::PointerEvent& raw, engine::SceneObject* hit) {
  return {raw, true, hit};
}

// A touch the gestures make up at a cell's centre; the engine finds what
// lies there.
engine::Touch At(Kind kind, engine::Vec2 screen) { return {{kind, screen}, false, nullptr}; }

// Depth first, the first board wins. A hidden object is skipped with everything beneath it.
GameGrid* ShownBoardIn(std::span<engine::SceneObject* const> objects) {
  for (engine::SceneObject* o : objects) {
    if (!o->IsShown()) continue;
    if (auto* grid = o->GetBehaviour<GameGrid>()) return grid;
    if (GameGrid* inner = ShownBoardIn(o->Children())) return inner;
  }
  return nullptr;
}

// Steps along both axes must add up to one: (3,4) and (3,5) pass, a diagonal gives 2 and the same
// cell 0.
bool Adjacent(int ax, int ay, int bx, int by) { return std::abs(ax - bx) + std::abs(ay - by) == 1; }

}  // namespace

// Rounds to the nearest centre, so 2.4 units right of the origin is column 2 and 2.6 is column 3.
// Rows count down while world y goes up, hence the reversed subtraction. The result isn't clamped
// to the board.
BoardGestures::CellXY BoardGestures::CellUnder(engine::Engine& engine, const GameGrid& grid,
                                               engine::Vec2 view) const {
  // Cells are one world unit wide, centred on their world positions.
  const engine::Vec3 world = engine.ScreenToWorld(view);
  const engine::Vec2 origin = grid.GetWorldPosition(0, 0);
  return {static_cast<int>(std::lround(world.x - origin.x)),
          static_cast<int>(std::lround(origin.y - world.y))};
}

engine::Vec2 BoardGestures::CellCentre(engine::Engine& engine, const GameGrid& grid,
                                       CellXY cell) const {
  const engine::Vec2 w = grid.GetWorldPosition(cell.x, cell.y);
  return engine.WorldToScreen({w.x, w.y, 0});
}

// A drag passes pressFirst as false because its raw press has already gone out; a second tap
// passes true because its own was held back. Setting swapped_ silences the rest of the gesture.
void BoardGestures::SendSwap(engine::Engine& engine, const GameGrid& grid, CellXY from, CellXY to,
                             bool pressFirst, std::vector<engine::Touch>* out) {
  const engine::Vec2 b = CellCentre(engine, grid, to);
  if (pressFirst) out->push_back(At(Kind::Down, CellCentre(engine, grid, from)));
  out->push_back(At(Kind::Move, b));
  out->push_back(At(Kind::Up, b));
  swapped_ = true;
}

void BoardGestures::Press(engine::Engine& engine, const engine::PointerEvent& raw,
                          engine::SceneObject* hit, std::vector<engine::Touch>* out) {
  swapped_ = false;
  letMarkGo_ = false;
  GameGrid* grid = BoardOf(hit);
  // Stored even when null, so that Move and Lift don't act on the previous gesture's board.
  grid_ = grid;
  if (!grid) {
    out->push_back(AsItIs(raw, hit));
    return;
  }
  start_ = CellUnder(engine, *grid, raw.screen);
  if (GamePiece* marked = grid->MarkedPiece()) {
    grid->MarkPiece(nullptr);
    if (marked->X() == start_.x && marked->Y() == start_.y) {
      // Tapping the marked piece again unmarks it; without this flag Lift would mark it anew.
      letMarkGo_ = true;
    } else if (Adjacent(marked->X(), marked->Y(), start_.x, start_.y)) {
      SendSwap(engine, *grid, {marked->X(), marked->Y()}, start_, true, out);
      return;
    }
  }
  out->push_back(AsItIs(raw, hit));
}

void BoardGestures::Move(engine::Engine& engine, const engine::PointerEvent& raw,
                         engine::SceneObject* hit, std::vector<engine::Touch>* out) {
  if (swapped_) return;
  GameGrid* grid = grid_.Get();
  if (!grid) {
    out->push_back(AsItIs(raw, hit));
    return;
  }
  const CellXY at = CellUnder(engine, *grid, raw.screen);
  if (at.x == start_.x && at.y == start_.y) {
    out->push_back(AsItIs(raw, hit));
    return;
  }
  // The finger left its piece: the neighbour in the drag's main direction,
  // measured from the middle of the piece it started on.
  const engine::Vec2 centre = CellCentre(engine, *grid, start_);
  // With dx 30 and dy -12 the swap goes right; a tie goes to the horizontal.
  const float dx = raw.screen.x - centre.x, dy = raw.screen.y - centre.y;
  CellXY to = start_;
  if (std::fabs(dx) >= std::fabs(dy))
    to.x += dx > 0 ? 1 : -1;
  else
    to.y += dy > 0 ? 1 : -1;  // view y grows downwards, as rows do
  grid->MarkPiece(nullptr);
  if (to.x < 0 || to.x >= grid->xDim || to.y < 0 || to.y >= grid->yDim) {
    // Off the edge: the press ends on its own piece, which swaps nothing.
    out->push_back(At(Kind::Up, centre));
    // No swap was made, but the Up is already out, so later moves and the real lift must add
    // nothing.
    swapped_ = true;
    return;
  }
  SendSwap(engine, *grid, start_, to, false, out);
}

void BoardGestures::Lift(const engine::PointerEvent& raw, engine::SceneObject* hit,
                         std::vector<engine::Touch>* out) {
  if (swapped_) return;
  out->push_back(AsItIs(raw, hit));
  GameGrid* grid = grid_.Get();
  if (!grid || letMarkGo_) return;
  // Marks the piece in the cell first pressed, ready for a second tap.
  GamePiece* piece = grid->PieceAt(start_.x, start_.y);
  if (piece && piece->IsMovable()) grid->MarkPiece(piece);
}

void BoardGestures::Feed(engine::Engine& engine, const engine::PointerEvent& raw,
                         engine::SceneObject* hit, std::vector<engine::Touch>* out) {
  if (!out) return;
  if (raw.kind == Kind::Down) {
    if (finger_ != kNoFinger) return;  // one finger plays at a time
    finger_ = raw.finger;
    Press(engine, raw, hit, out);
    return;
  }
  // Also drops the moves and lift of a finger whose press was ignored.
  if (raw.finger != finger_) return;
  if (raw.kind == Kind::Move) {
    Move(engine, raw, hit, out);
  } else {
    Lift(raw, hit, out);
    // Freed even when Lift returned early, or no later press would be accepted.
    finger_ = kNoFinger;
  }
}

bool BoardGestures::SuggestDrag(engine::Engine& engine, engine::Random& choices, engine::Vec2* from,
                                engine::Vec2* to) {
  GameGrid* grid = ShownBoardIn(engine.Roots());
  if (!grid || !from || !to) return false;
  // When this comes back empty, the fallback pairs each piece only with the one below it.
  std::vector<SwapMove> pool = AcceptedSwaps(*grid);
  if (pool.empty()) {
    // No line to make: any two neighbouring pieces, which the board refuses.
    for (int x = 0; x < grid->xDim; ++x)
      for (int y = 0; y + 1 < grid->yDim; ++y)
        if (grid->PieceAt(x, y) && grid->PieceAt(x, y + 1)) pool.push_back({x, y, x, y + 1});
  }
  if (pool.empty()) return false;
  const SwapMove& m = pool[static_cast<size_t>(choices.Range(0, static_cast<int>(pool.size())))];
  *from = CellCentre(engine, *grid, {m.ax, m.ay});
  *to = CellCentre(engine, *grid, {m.bx, m.by});
  return true;
}

}  // namespace Match3
