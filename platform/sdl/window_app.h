#pragma once

#include "platform/sdl/options.h"

namespace desktop {

// The game in a resizable portrait window with sound, until the window is
// closed. Returns the process exit code.
int RunWindow(const Options& options);

}  // namespace desktop
