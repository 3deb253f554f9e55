/*
 * Holds a piece's cell and kind, caches its optional behaviours and passes pointer events to the
 * grid given to Init.
 */
#include "board/game_piece.h"

#include "board/clearable_piece.h"
#include "board/color_piece.h"
#include "board/game_grid.h"
#include "board/movable_piece.h"

namespace Match3 {

void GamePiece::SetX(int x) {
  if (IsMovable()) _x = x;
}

void GamePiece::SetY(int y) {
  if (IsMovable()) _y = y;
}

void GamePiece::Init(int x, int y, GameGrid* gameGrid, PieceType type) {
  // Written directly so immovable pieces get a cell too; y is -1 for a piece entering from above.
  _x = x;
  _y = y;
  _gameGrid = gameGrid;
  _type = type;
}

void GamePiece::OnCreate() {
  // Until this lookup runs, IsMovable() is false and SetX and SetY change nothing.
  _movableComponent = Object().GetBehaviour<MovablePiece>();
  _colorComponent = Object().GetBehaviour<ColorPiece>();
  _clearableComponent = Object().GetBehaviour<ClearablePiece>();
}

void GamePiece::OnPointerDown() {
  LogLine("Down");
  if (GameGrid* grid = GameGridRef()) grid->PressPiece(this);
}

void GamePiece::OnPointerEnter() {
  if (GameGrid* grid = GameGridRef()) grid->EnterPiece(this);
}

void GamePiece::OnPointerUp() {
  LogLine("Up");
  // Before Init there is no grid, so a release is only logged.
  if (GameGrid* grid = GameGridRef()) grid->ReleasePiece();
}

}  // namespace Match3
