#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace sim {

// One thing a designer should change. Errors make a level wrong or
// unplayable; warnings are legal but likely slips.
struct DesignFinding {
  bool error = true;
  // "scenes/Level04.json: Level: Match3.LevelObstacles.numMoves: error: ..."
  std::string text;
};

// Loads every scene of the engine's scene list that compiles (skipping the
// ones listed in `broken`, whose problems are reported already) and checks
// what the loader cannot: board texts against their board, star thresholds,
// move counts and times, a way to win, and, when scene 0 is a level map,
// that every scene of the list is reached and every tutorial has its level.
std::vector<DesignFinding> LintDesign(engine::Engine& engine,
                                      const std::vector<std::string>& broken);

}  // namespace sim
