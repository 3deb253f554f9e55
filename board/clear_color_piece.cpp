/*
 * Starts the piece's own clear before sweeping its colour, so the sweep finds it already marked as
 * being cleared.
 */
#include "board/clear_color_piece.h"

#include "board/feedback.h"
#include "board/game_grid.h"
#include "board/game_piece.h"

namespace Match3 {

void ClearColorPiece::Clear() {
  ClearablePiece::Clear();
  if (GameGrid* grid = piece ? piece->GameGridRef() : nullptr) {
    RaiseFeedback(*grid, FeedbackEvent::SpecialFired);
    grid->ClearColor(_color);
  }
}

}  // namespace Match3
