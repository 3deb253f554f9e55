// The game's page: starts the game once the page's files are in, then runs
// one frame per browser animation frame. A page opened with
// "?bench-frames=N" (and "&scene=Level05", "&seed=S") runs the desktop
// game's frame-cost bench instead and prints its figures on the console,
// so the browser build can be measured against the native one.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "game/register_game_types.h"
#include "platform/sdl/offscreen_modes.h"
#include "platform/sdl/options.h"
#include "platform/web/page_hooks.h"
#include "platform/web/web_game.h"

namespace {

void RunFrame(void* game) { static_cast<web::WebGame*>(game)->Frame(); }

// clang-format off
EM_JS(void, ShowStartFailure, (const char* reason), {
  if (Module["onStartFailure"]) Module["onStartFailure"](UTF8ToString(reason));
});
// clang-format on

// clang-format off
EM_JS(void, ShowBenchDone, (int code), {
  if (Module["onBenchDone"]) Module["onBenchDone"](code);
});
// clang-format on

int Fail(const std::string& reason) {
  std::fprintf(stderr, "prickle: %s\n", reason.c_str());
  ShowStartFailure(reason.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  game::RegisterGameTypes();
  web::UsePackedFonts();
  if (argc > 1) {
    sdl::Options options;
    options.contentDir = web::kPackedContentDir;
    std::string error;
    if (!sdl::ParseOptions(argc, argv, &options, &error)) return Fail(error);
    if (options.benchFrames <= 0) return Fail("the page runs only the bench (--bench-frames N)");
    const int code = sdl::RunBench(options);
    ShowBenchDone(code);
    return code;
  }
  std::string error;
  // Lives as long as the page: the main loop never returns to here.
  web::WebGame* game = web::WebGame::Open(&error).release();
  if (!game) return Fail(error);
  web::HookGame(game);
  emscripten_set_main_loop_arg(RunFrame, game, 0, true);
  return 0;
}
