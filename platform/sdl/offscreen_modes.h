#pragma once

#include "platform/sdl/options.h"

namespace desktop {

// `prickle --screenshot`: plays the scene for a number of frames without a
// window, draws it and writes the PNG. Returns the process exit code.
int RunScreenshot(const Options& options);

// `prickle --bench-frames`: plays the scene offscreen at 540x960 with a swap
// every little while and prints what a frame costs (logic and drawing).
int RunBench(const Options& options);

}  // namespace desktop
