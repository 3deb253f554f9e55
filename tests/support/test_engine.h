#pragma once

#include <string>

#include "engine/engine.h"

namespace testsupport {

// The game's own content folder, for suites that play its scenes or borrow
// its templates, images and sounds.
std::string GameContentDir();

// Where a suite starts: the suite's own scenes, the game's files borrowed for
// what they lack, no log echo. Suites set their seed, store, screen and
// language on top.
engine::EngineConfig TestEngineConfig(const std::string& suiteContentDir);

}  // namespace testsupport
