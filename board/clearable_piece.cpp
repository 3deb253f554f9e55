/*
 * Turns a clear call into a hit or a removal, depending on the piece's kind. Stones count hits and
 * change their image until the last one; that hit, or the first on other kinds, goes through
 * BeginClear, which reports to the level and the board and starts ClearCoroutine. The routine
 * plays the animation, throws particles after a short wait and destroys the object.
 */
#include "board/clearable_piece.h"

#include <string>

#include "board/color_piece.h"
#include "board/game_grid.h"
#include "board/game_piece.h"
#include "engine/engine.h"
#include "levels/level.h"

namespace Match3 {

void ClearablePiece::OnCreate() { piece = Object().GetBehaviour<GamePiece>(); }

void ClearablePiece::Clear() {
  if (!piece) return;
  engine::Log& log = GetLog();
  switch (piece->Type()) {
    case PieceType::Stone:
      ++stoneNum;
      if (log.Enabled()) log.Write("stoneDetected = " + std::to_string(stoneNum));
      // The count is raised first, so from 0 a Stone takes two hits: 1 changes the look, 2 removes
      // it. A third hit during the removal matches no branch and cannot start it again.
      if (stoneNum == 0 || stoneNum == 1)
        ShowDamage(PieceIteration1);
      else if (stoneNum == 2)
        BeginClear();
      return;
    case PieceType::Stone2:
      ++stoneNum;
      if (log.Enabled()) log.Write("stoneDetected = " + std::to_string(stoneNum));
      // One hit more than a Stone: counts 1 and 2 each show a damaged look, 3 removes the piece.
      if (stoneNum == 0 || stoneNum == 1)
        ShowDamage(PieceIteration1);
      else if (stoneNum == 2)
        ShowDamage(PieceIteration2);
      else if (stoneNum == 3)
        BeginClear();
      return;
    case PieceType::WoodBox:
    case PieceType::WoodBox2:
      LogLine("box");
      BeginClear();
      return;
    default:
      BeginClear();
      return;
  }
}

void ClearablePiece::BeginClear() {
  GameGrid* grid = piece ? piece->GameGridRef() : nullptr;
  if (grid)
    if (Level* level = grid->level.Get()) level->OnPieceCleared(piece);
  if (grid && piece) grid->NoteClearedPoints(*piece);
  _isBeingCleared = true;
  StartRoutine(ClearCoroutine(), "ClearCoroutine");
}

void ClearablePiece::ClearCoroutineVoid() { StartRoutine(ClearCoroutine(), "ClearCoroutine"); }

void ClearablePiece::Clue() {
  if (auto* animator = Object().GetBehaviour<engine::Animator>())
    animator->Play(clueAnimation.Name());
}

void ClearablePiece::ShowDamage(const engine::Image& sprite) {
  // The image changes on the first child's sprite; without a child the hit is counted but shows
  // neither image nor particle.
  engine::SceneObject* child = Object().Child(0);
  if (!child) return;
  newSprite = child->GetBehaviour<engine::Sprite>();
  if (engine::Sprite* s = newSprite.Get()) s->image = sprite;
  engine::Log& log = GetLog();
  if (log.Enabled()) {
    log.Write(child->Name());
    log.Write("stoneNum = " + std::to_string(stoneNum));
  }
  SpawnParticle(0);
}

void ClearablePiece::SpawnParticle(int index) {
  // A template list shorter than needed simply gives no particle.
  if (index < 0 || static_cast<size_t>(index) >= ParticleDestroyPieces.size()) return;
  const engine::Template& t = ParticleDestroyPieces[static_cast<size_t>(index)];
  // A particle is only there to be seen.
  if (!t.IsSet() || !GetEngine().Drawn()) return;
  const engine::Vec3 p = Object().Position();
  subPartObj = MakeFromTemplate(t, {p.x + particleBias.x, p.y + particleBias.y, p.z}, 0);
}

engine::Routine ClearablePiece::ClearCoroutine() {
  if (auto* animator = Object().GetBehaviour<engine::Animator>())
    animator->Play(clearAnimation.Name());
  co_await engine::Seconds(0.1f);

  if (piece && piece->IsColored()) {
    const int c = static_cast<int>(piece->ColorComponent()->Color());
    // The colour's number is the index into the particle list; colours past Pink throw none.
    if (c >= 0 && c <= static_cast<int>(ColorType::Pink)) SpawnParticle(c);
  }
  const PieceType kind = piece ? piece->Type() : PieceType::Normal;
  engine::Log& log = GetLog();
  if (kind == PieceType::Bubble) {
    if (log.Enabled()) log.Write(std::string("Type bubble && stone") + PieceTypeName(kind));
    // Added to the 0.1 seconds above, so a bubble outlasts its whole clip.
    co_await engine::Seconds(clearAnimation.Length());
  }
  if (kind == PieceType::Stone || kind == PieceType::Stone2 || kind == PieceType::WoodBox ||
      kind == PieceType::WoodBox2) {
    SpawnParticle(0);
    if (log.Enabled()) log.Write(std::string("Type bubble && stone") + PieceTypeName(kind));
    co_await engine::Seconds(0.1f);
  }
  // Removes the object this routine belongs to, so nothing may use the piece after it.
  Destroy(&Object());
}

}  // namespace Match3
