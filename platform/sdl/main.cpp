/*
 * Reads the options, registers the game's types and runs one mode: screenshot, bench or window. A
 * screenshot wins over bench frames when both are asked for. Bad options exit with 2, help with 0,
 * and otherwise the mode's own result is the exit code.
 */
#include <cstdio>
#include <iostream>
#include <string>

#include "board/board_gestures.h"
#include "game/register_game_types.h"
#include "platform/sdl/offscreen_modes.h"
#include "platform/sdl/options.h"
#include "platform/sdl/window_app.h"
#if PRICKLE_HAS_SCRIPTS
#include "tools/sim/run_script_file.h"
#endif

int main(int argc, char** argv) {
  desktop::Options options;
  // Set before parsing, so a value ParseOptions writes here wins.
  options.contentDir = PRICKLE_CONTENT_DIR;
  std::string error;
  if (!desktop::ParseOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "prickle: %s\n%s", error.c_str(), desktop::Usage().c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", desktop::Usage().c_str());
    return 0;
  }
  game::RegisterGameTypes();
  if (!options.screenshot.empty()) {
#if PRICKLE_HAS_SCRIPTS
    return desktop::RunScreenshot(
        options, [](std::unique_ptr<engine::Engine>& e, const std::string& file, std::string* why) {
          return sim::RunScriptFile(e, file, std::cout, why);
        });
#else
    return desktop::RunScreenshot(options);
#endif
  }
  // Lives until main returns, so it outlasts either run below.
  Match3::BoardGestures gestures;
  if (options.benchFrames > 0) return desktop::RunBench(options, gestures);
  return desktop::RunWindow(options, gestures);
}
