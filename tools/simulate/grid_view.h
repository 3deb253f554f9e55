#pragma once

#include "tools/simulate/move_finder.h"

namespace Match3 {
class GameGrid;
}

namespace simulate {

// The board's cells as the bot sees them, read from the pieces now in its
// table (a piece still gliding counts in the cell it is heading for).
BoardView ViewOf(const Match3::GameGrid& grid);

}  // namespace simulate
