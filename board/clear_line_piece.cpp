/*
 * Starts the piece's own clear, then sweeps the line through its cell; a piece without a board
 * clears only itself.
 */
#include "board/clear_line_piece.h"

#include "board/feedback.h"
#include "board/game_grid.h"
#include "board/game_piece.h"

namespace Match3 {

void ClearLinePiece::Clear() {
  ClearablePiece::Clear();
  GameGrid* grid = piece ? piece->GameGridRef() : nullptr;
  if (!grid) return;
  RaiseFeedback(*grid, FeedbackEvent::SpecialFired);
  if (isRow)
    grid->ClearRow(piece->Y());
  else
    grid->ClearColumn(piece->X());
}

}  // namespace Match3
