#pragma once

#include "app/common/game_loop.h"
#include "app/common/offscreen_modes.h"
#include "app/common/options.h"
#include "engine/pointer_gestures.h"

namespace app {

// The game in a resizable portrait window with sound, until the window is
// closed; a script, when given, is played first (the app hands in the
// player). Mouse and touch go through the game's `gestures` when given.
// Returns the process exit code.
// With a `driver` (a replay) the window shows what it plays, on a store of
// its own. The plays a person finishes go to `playRecords` when given.
int RunWindow(const Options& options, const ScriptPlayer& playScript = nullptr,
              engine::PointerGestures* gestures = nullptr, FrameDriver* driver = nullptr,
              engine::PlayRecords* playRecords = nullptr);

}  // namespace app
