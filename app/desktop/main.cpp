// The desktop game: reads the command line, registers the game's types and
// hands the SDL2 back end what it needs from above it (the script player, the
// finger's gestures).
#include <cstdio>
#include <iostream>
#include <string>

#include "app/common/offscreen_modes.h"
#include "app/common/options.h"
#include "app/common/window_app.h"
#include "board/board_gestures.h"
#include "game/register_game_types.h"
#include "tools/sim/run_script_file.h"

int main(int argc, char** argv) {
  sdl::Options options;
  options.contentDir = PRICKLE_CONTENT_DIR;
  std::string error;
  if (!sdl::ParseOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "prickle: %s\n%s", error.c_str(), sdl::Usage().c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", sdl::Usage().c_str());
    return 0;
  }
  game::RegisterGameTypes();
  const sdl::ScriptPlayer playScript = [](std::unique_ptr<engine::Engine>& e,
                                          const std::string& file, std::string* why) {
    return sim::RunScriptFile(e, file, std::cout, why);
  };
  if (!options.screenshot.empty()) return sdl::RunScreenshot(options, playScript);
  Match3::BoardGestures gestures;
  if (options.benchFrames > 0) return sdl::RunBench(options, gestures);
  return sdl::RunWindow(options, playScript, &gestures);
}
