#pragma once

#include <vector>

#include "board/game_grid.h"

namespace Match3 {

// One swap of two neighbouring cells: the piece at (ax, ay) dragged onto the
// piece at (bx, by).
struct SwapMove {
  int ax = 0, ay = 0, bx = 0, by = 0;
};

// Every swap the board would accept now, found the way the board tests a
// swap: both pieces movable, and one of them forming a straight line of
// three or more at the other's cell, or one of them a Rainbow. Each pair is
// listed once, rows from the top, left to right, the right neighbour before
// the one below. For bots: the level simulator, the soak test, benchmarks.
std::vector<SwapMove> AcceptedSwaps(const GameGrid& grid);

}  // namespace Match3
