// The game's page: starts the game once the page's files are in and the
// browser has decoded the pictures, then runs one frame per browser
// animation frame. A page opened with
// "?bench-frames=N" (and "&scene=Level05", "&seed=S") runs the desktop
// game's frame-cost bench instead and prints its figures on the console,
// so the browser build can be measured against the native one.
#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/common/offscreen_modes.h"
#include "app/common/options.h"
#include "board/board_gestures.h"
#include "game/register_game_types.h"
#include "platform/web/browser_art.h"
#include "platform/web/page_hooks.h"
#include "platform/web/web_game.h"

namespace {

// Longest the start waits for the browser's decodes; a picture not decoded
// by then is drawn by the game's own rasteriser.
constexpr auto kArtWait = std::chrono::seconds(3);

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

// Lives as long as the page, as the game does.
web::BrowserArt browserArt;
Match3::BoardGestures gestures;
web::WebGame* running = nullptr;
std::chrono::steady_clock::time_point artAsked;

// Each animation frame: waits for the pictures' decodes (a few animation
// frames: the browser decodes between them), then opens the game and runs
// its frames.
void RunFrame() {
  if (!running) {
    if (!browserArt.Settled() && std::chrono::steady_clock::now() - artAsked < kArtWait) return;
    std::string error;
    running = web::WebGame::Open(gestures, &error).release();
    if (!running) {
      emscripten_cancel_main_loop();
      Fail(error);
      return;
    }
    web::HookGame(running);
  }
  running->Frame();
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
    const int code = sdl::RunBench(options, gestures);
    ShowBenchDone(code);
    return code;
  }
  browserArt.StartDecoding(web::kPackedContentDir);
  artAsked = std::chrono::steady_clock::now();
  // The main loop never returns to here.
  emscripten_set_main_loop(RunFrame, 0, true);
  return 0;
}
