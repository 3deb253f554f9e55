/*
 * Runs the ordinary clear first, then has the grid clear the stored colour.
 */
#include "board/clear_color_piece.h"

#include "board/game_grid.h"
#include "board/game_piece.h"

namespace Match3 {

void ClearColorPiece::Clear() {
  ClearablePiece::Clear();
  if (GameGrid* grid = piece ? piece->GameGridRef() : nullptr) grid->ClearColor(_color);
}

}  // namespace Match3
