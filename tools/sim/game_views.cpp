/*
 * Finds the active scene's board and level and answers the simulator's questions about them. Both
 * searches walk the object tree with a callback that returns true to end the walk, and the other
 * functions hand what is found, or the board they are given, to the game's own code.
 */
#include "tools/sim/game_views.h"

#include "board/board_text.h"
#include "board/game_grid.h"
#include "levels/level.h"
#include "levels/level_state.h"
#include "tools/sim/scene_walk.h"

namespace sim {

namespace {

// A hidden "Level", or one without the behaviour, does not end the search. Null when no object
// fits.
Match3::Level* FindLevel(engine::Engine& engine) {
  Match3::Level* level = nullptr;
  VisitAll(engine.Roots(), [&](engine::SceneObject* o) {
    if (o->Name() != "Level" || !o->IsShown()) return false;
    level = o->GetBehaviour<Match3::Level>();
    return level != nullptr;
  });
  return level;
}

}  // namespace

Match3::GameGrid* FindBoard(engine::Engine& engine, engine::SceneObject* preferred) {
  if (preferred && !preferred->IsDestroyed())
    if (auto* board = preferred->GetBehaviour<Match3::GameGrid>()) return board;
  // A board named "GameGrid" wins even when another comes earlier, so the walk goes on past the
  // first.
  Match3::GameGrid* named = nullptr;
  Match3::GameGrid* first = nullptr;
  VisitAll(engine.Roots(), [&](engine::SceneObject* o) {
    auto* board = o->GetBehaviour<Match3::GameGrid>();
    if (!board) return false;
    if (!first) first = board;
    if (o->Name() == "GameGrid") named = board;
    return named != nullptr;
  });
  return named ? named : first;
}

engine::Vec3 CellPoint(const Match3::GameGrid& board, int x, int y) {
  const engine::Vec2 p = board.GetWorldPosition(x, y);
  return {p.x, p.y, 0};
}

std::string BoardText(const Match3::GameGrid& board) { return Match3::BoardToText(board); }

std::string LevelText(engine::Engine& engine) { return Match3::DescribeLevelState(engine); }

bool BoardBusy(const Match3::GameGrid& board) { return board.IsFilling(); }

bool LevelResultPending(engine::Engine& engine) {
  Match3::Level* level = FindLevel(engine);
  // A decided level waits in this routine for the board to come to rest.
  return level && engine.IsRoutineRunning(*level, "WaitForGridFill");
}

}  // namespace sim
