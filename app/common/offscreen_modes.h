#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/common/options.h"
#include "engine/engine.h"
#include "engine/pointer_gestures.h"

namespace app {

// Plays a script file on the engine (lent and given back); false with why.
// The back end knows no scripts: the game's main hands one in.
using ScriptPlayer = std::function<bool(std::unique_ptr<engine::Engine>& engine,
                                        const std::string& file, std::string* error)>;

// `prickle --screenshot`: plays the scene (after the script, when one is given)
// for a number of frames without a window, draws it and writes the PNG.
// Returns the process exit code.
int RunScreenshot(const Options& options, const ScriptPlayer& playScript = nullptr);

// `prickle --bench-frames`: plays the scene offscreen at 540x960 with a swap
// every little while and prints what a frame costs (logic and drawing). The
// game's `gestures` suggest each drag and hear it as a finger's.
int RunBench(const Options& options, engine::PointerGestures& gestures);

}  // namespace app
