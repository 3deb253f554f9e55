#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "tools/sim/design_lint.h"

namespace sim {

// A tutorial step teaches one move: the swap of the pieces its dialog marks.
// For each board of the loaded scene's plot controller, every other swap the
// board would take (a line of three the step does not name) is a warning,
// and so is a step whose marked pieces cannot be swapped into a line.
// `file` names the scene in the findings. Shows the hidden boards it checks.
std::vector<DesignFinding> LintTutorialBoards(engine::Engine& engine, const std::string& file);

}  // namespace sim
