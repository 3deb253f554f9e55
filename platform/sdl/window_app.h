#pragma once

#include "engine/pointer_gestures.h"
#include "platform/sdl/options.h"

namespace desktop {

// The game in a resizable portrait window with sound, until the window is
// closed. Mouse and touch go through the game's `gestures`. Returns the
// process exit code.
int RunWindow(const Options& options, engine::PointerGestures& gestures);

}  // namespace desktop
