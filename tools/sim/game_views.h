#pragma once

#include <string>

#include "engine/engine.h"

namespace Match3 {
class GameGrid;
}

namespace sim {

// What the simulator knows of the game itself: the board, the level rules.

// The board a script works on: `preferred` when it carries one, else the
// object named "GameGrid", else the first board of the scene. Null when the
// scene has none.
Match3::GameGrid* FindBoard(engine::Engine& engine, engine::SceneObject* preferred);

// The world point of a board cell.
engine::Vec3 CellPoint(const Match3::GameGrid& board, int x, int y);

// The board as text, kind and colour per cell.
std::string BoardText(const Match3::GameGrid& board);

// A few lines about the level of the active scene.
std::string LevelText(engine::Engine& engine);

// Whether the board is filling: falls, entries and the clears they cause.
bool BoardBusy(const Match3::GameGrid& board);

// Whether the level has decided and waits to hand its outcome to the display.
bool LevelResultPending(engine::Engine& engine);

}  // namespace sim
