/*
 * Finds the board of the level an engine shows and plays a swap on it through press, enter and
 * release, so the grid's own input handling decides whether the move counts.
 */
#include "tools/simulate/level_swap.h"

#include "board/game_grid.h"
#include "board/game_piece.h"
#include "engine/engine.h"

namespace simulate {

Match3::GameGrid* LevelBoard(engine::Engine& e) {
  if (engine::SceneObject* o = e.FindByPath("GameGrid"))
    if (auto* grid = o->GetBehaviour<Match3::GameGrid>()) return grid;
  for (engine::SceneObject* root : e.Roots())
    if (auto* grid = root->FindInTree<Match3::GameGrid>()) return grid;
  return nullptr;
}

bool SwapOnBoard(Match3::GameGrid& grid, const Move& m) {
  Match3::GamePiece* a = grid.PieceAt(m.ax, m.ay);
  Match3::GamePiece* b = grid.PieceAt(m.bx, m.by);
  // Tested before the press, so a missing piece leaves the grid without half a gesture.
  if (!a || !b) return false;
  grid.PressPiece(a);
  grid.EnterPiece(b);
  grid.ReleasePiece();
  return grid.PressedPiece() == nullptr;
}

bool MakeSwap(engine::Engine& e, const Move& m) {
  Match3::GameGrid* grid = LevelBoard(e);
  return grid && SwapOnBoard(*grid, m);
}

}  // namespace simulate
