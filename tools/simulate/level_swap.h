#pragma once

#include "tools/simulate/move_finder.h"

namespace engine {
class Engine;
}
namespace Match3 {
class GameGrid;
}

namespace simulate {

// The level's board: the behaviour on the object named "GameGrid", else the
// first board of the scene; null in a scene without one.
Match3::GameGrid* LevelBoard(engine::Engine& e);

// Presses the first piece, moves onto the second and lets go, as a finger
// would; true when the board took the swap (it forgets the pressed piece).
bool SwapOnBoard(Match3::GameGrid& grid, const Move& m);
// The same on the level `e` shows; false without a board.
bool MakeSwap(engine::Engine& e, const Move& m);

}  // namespace simulate
