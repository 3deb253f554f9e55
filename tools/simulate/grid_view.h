#pragma once

#include "tools/simulate/bot.h"
#include "tools/simulate/move_finder.h"

namespace Match3 {
class GameGrid;
class Level;
}  // namespace Match3

namespace simulate {

// The board's cells as the bot sees them, read from the pieces now in its
// table (a piece still gliding counts in the cell it is heading for).
BoardView ViewOf(const Match3::GameGrid& grid);

// The obstacles the level counts down, as the goal-aware bot looks for them
// (none for a level without an obstacle goal, or no level).
Goal GoalOf(const Match3::Level* level);

}  // namespace simulate
