// The game's page: starts the game once the page's files are in, then runs
// one frame per browser animation frame.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "game/register_game_types.h"
#include "platform/web/page_hooks.h"
#include "platform/web/web_game.h"

namespace {

void RunFrame(void* game) { static_cast<web::WebGame*>(game)->Frame(); }

EM_JS(void, ShowStartFailure, (const char* reason), {
  if (Module["onStartFailure"]) Module["onStartFailure"](UTF8ToString(reason));
});

}  // namespace

int main() {
  game::RegisterGameTypes();
  std::string error;
  // Lives as long as the page: the main loop never returns to here.
  web::WebGame* game = web::WebGame::Start(&error).release();
  if (!game) {
    std::fprintf(stderr, "prickle: %s\n", error.c_str());
    ShowStartFailure(error.c_str());
    return 1;
  }
  web::HookGame(game);
  emscripten_set_main_loop_arg(RunFrame, game, 0, true);
  return 0;
}
