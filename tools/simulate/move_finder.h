#pragma once

#include <string>
#include <vector>

namespace simulate {

// What the bot needs to know of one cell: can it be swapped, what colour it
// takes part in lines with, and whether it is a rainbow piece.
struct CellView {
  bool movable = false;
  bool colored = false;
  int color = -1;  // the board's colour number; a rainbow's own colour matches only itself
  bool rainbow = false;
  bool clearable = false;
  int kind = 1;  // the piece's kind by the board's numbering (1 an ordinary piece)
};

// A still board as the bot sees it; cell (x, y) at y * width + x, so the
// vector runs in row-major order, top row first.
struct BoardView {
  int width = 0;
  int height = 0;
  std::vector<CellView> cells;

  const CellView& At(int x, int y) const { return cells[static_cast<size_t>(y * width + x)]; }
  CellView& At(int x, int y) { return cells[static_cast<size_t>(y * width + x)]; }
};

// One swap: the pressed piece at (ax, ay) onto its neighbour at (bx, by).
// (ax, ay) is always the earlier of the two cells in row-major order.
struct Move {
  int ax = 0, ay = 0, bx = 0, by = 0;
  int cleared = 0;  // pieces the swap's own lines (or rainbow) take off
  friend bool operator==(const Move& a, const Move& b) {
    return a.ax == b.ax && a.ay == b.ay && a.bx == b.bx && a.by == b.by;
  }
};

// Every swap the board would take: both pieces movable, and the exchange
// makes a straight line of three or more of one colour through either cell,
// or one of the two is a rainbow. Listed in row-major order of the first
// cell, the right neighbour before the one below. Sixteen cells are tested at
// once, so a 9x9 board takes well under a microsecond; boards too large for
// the search's room (every board up to 40x40 fits), or with colour numbers
// outside 0-126, are searched cell by cell.
std::vector<Move> FindMoves(const BoardView& board);

// The same list, found one swap at a time: what the fast search must agree with.
std::vector<Move> FindMovesCellByCell(const BoardView& board);

// Both searches refuse a board whose cells do not fill its width x height:
// std::invalid_argument, naming the caller and the sizes.
void CheckBoardCells(const BoardView& board, const char* caller);

// The move whose own lines clear the most pieces; ties go to the first in
// the list's order, which is the lowest cell. The list must not be empty.
const Move& GreedyPick(const std::vector<Move>& moves);

// A board written as text for tests, one row per line, top row first:
// a digit 0-5 is a movable piece of that colour, '*' a rainbow (colour 6),
// '#' a fixed coloured blocker (colour 9), '.' a cell no move can use,
// 'b' a bubble, 's' a stone, 'w' a wooden box (obstacles that neighbouring
// clears hit), 'r'/'c' a row or column piece of colour 0.
BoardView BoardFromText(const std::vector<std::string>& rows);

}  // namespace simulate
