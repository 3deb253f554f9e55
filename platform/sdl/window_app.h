#pragma once

#include "platform/sdl/offscreen_modes.h"
#include "platform/sdl/options.h"

namespace sdl {

// The game in a resizable portrait window with sound, until the window is
// closed; a script, when given, is played first (the app hands in the
// player). Returns the process exit code.
int RunWindow(const Options& options, const ScriptPlayer& playScript = nullptr);

}  // namespace sdl
