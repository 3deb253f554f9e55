#include "board/clear_color_piece.h"

#include "board/buzz.h"
#include "board/game_grid.h"
#include "board/game_piece.h"

namespace Match3 {

void ClearColorPiece::Clear() {
  ClearablePiece::Clear();
  GameGrid* grid = piece ? piece->GameGridRef() : nullptr;
  if (!grid) return;
  Buzz(GetEngine(), BuzzFor::SpecialFired);
  grid->ClearColor(_color);
}

}  // namespace Match3
