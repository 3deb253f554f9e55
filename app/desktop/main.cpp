// The desktop game: reads the command line, registers the game's types and
// hands the SDL2 back end what it needs from above it (the script player).
#include <cstdio>
#include <iostream>
#include <string>

#include "game/register_game_types.h"
#include "platform/sdl/offscreen_modes.h"
#include "platform/sdl/options.h"
#include "platform/sdl/window_app.h"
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
  if (options.benchFrames > 0) return sdl::RunBench(options);
  return sdl::RunWindow(options, playScript);
}
