/*
 * Glides a piece between cells by moving its scene object a little each frame. Move and MoveBack
 * keep separate routine handles, so a new call stops only a running glide of its own kind. Move
 * gives the piece its new coordinates at once; MoveBack leaves them alone, since a refused swap
 * changes no cell.
 */
#include "board/movable_piece.h"

#include "board/game_grid.h"
#include "board/game_piece.h"
#include "engine/engine.h"
#include "engine/math.h"

namespace Match3 {

namespace {
// Share of a move done after t seconds; a move of no length is done at once.
float Progress(float t, float time) { return time > 0 ? engine::Clamp01(t / time) : 1.0f; }

engine::Vec3 CellPosition(const GamePiece* piece, int x, int y) {
  const GameGrid* grid = piece ? piece->GameGridRef() : nullptr;
  // Without a grid the target is the piece's own position, so the glide goes nowhere.
  if (!grid) return piece ? piece->Object().Position() : engine::Vec3{};
  const engine::Vec2 p = grid->GetWorldPosition(x, y);
  return {p.x, p.y, 0};
}
}  // namespace

void MovablePiece::OnCreate() { _piece = Object().GetBehaviour<GamePiece>(); }

void MovablePiece::Move(int newX, int newY, float time) {
  if (_moveCoroutine) StopRoutine(_moveCoroutine);
  _moveCoroutine = StartRoutine(MoveCoroutine(newX, newY, time), "MoveCoroutine");
}

void MovablePiece::MoveBack(int newX, int newY, float time) {
  if (_moveCoroutineBack) StopRoutine(_moveCoroutineBack);
  _moveCoroutineBack = StartRoutine(MoveCoroutineBack(newX, newY, time), "MoveCoroutineBack");
}

engine::Routine MovablePiece::MoveCoroutine(int newX, int newY, float time) {
  // This happens inside the call to Move, before the first wait; SwapPieces clears at the piece's
  // X() and Y() straight afterwards.
  if (_piece) {
    _piece->SetX(newX);
    _piece->SetY(newY);
  }
  engine::SceneObject& self = Object();
  const engine::Vec3 start = self.Position();
  const engine::Vec3 end = CellPosition(_piece, newX, newY);
  // The way there is only seen: where nothing draws, the piece waits out the
  // move's frames and lands.
  const bool drawn = GetEngine().Drawn();
  float t = 0;
  // With time 0.1 and frames of 0.04, t goes 0, 0.04, 0.08 and the loop ends at 0.12; the
  // SetPosition after it lands exactly.
  while (t <= time) {
    if (drawn) self.SetPosition(start + (end - start) * Progress(t, time));
    co_await engine::NextFrame();
    t += DeltaTime();
  }
  self.SetPosition(end);
}

engine::Routine MovablePiece::MoveCoroutineBack(int newX, int newY, float time) {
  engine::SceneObject& self = Object();
  const engine::Vec3 start = self.Position();
  const engine::Vec3 end = CellPosition(_piece, newX, newY);
  const bool drawn = GetEngine().Drawn();
  float t = 0;
  while (t <= time) {
    if (drawn) self.SetPosition(start + (end - start) * Progress(t, time));
    co_await engine::NextFrame();
    t += DeltaTime();
  }
  self.SetPosition(end);
  // The way back restarts the clock, dropping any overshoot of the first leg.
  t = 0;
  while (t <= time) {
    if (drawn) self.SetPosition(end + (start - end) * Progress(t, time));
    co_await engine::NextFrame();
    t += DeltaTime();
  }
  self.SetPosition(start);
}

}  // namespace Match3
