// The game's page: starts the game once the page's files are in and the
// browser has decoded the pictures, then runs one frame per browser
// animation frame. A page opened with
// "?bench-frames=N" (and "&scene=Level05", "&seed=S") runs the desktop
// game's frame-cost bench instead and prints its figures on the console,
// so the browser build can be measured against the native one. A page opened
// with "?replay=FILE.replay" shows that recorded play at its pace (the page
// fetches the file and hands it in as "--replay /replay.replay"), with the
// page's buttons for the replay's keys (prickle_replay_control). The plays
// a person finishes are kept in the page (page_replays.h).
#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "app/common/offscreen_modes.h"
#include "app/common/options.h"
#include "app/replay_window.h"
#include "app/web/page_hooks.h"
#include "app/web/page_replays.h"
#include "app/web/web_game.h"
#include "board/board_gestures.h"
#include "game/register_game_types.h"
#include "levels/display_parts.h"
#include "platform/web/browser_art.h"
#include "platform/web/packed_content.h"
#include "saved_state/saved_state.h"
#include "tools/simulate/content_hash.h"
#include "tools/simulate/replay_file.h"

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
app::WebGame* running = nullptr;
app::ReplayWindow* replay = nullptr;  // a replay the page shows instead of the game
web::PageReplays keptPlays;
std::chrono::steady_clock::time_point artAsked;

// Each animation frame: waits for the pictures' decodes (a few animation
// frames: the browser decodes between them), then opens the game and runs
// its frames.
void RunFrame() {
  if (!running) {
    if (!browserArt.Settled() && std::chrono::steady_clock::now() - artAsked < kArtWait) return;
    std::string error;
    running = app::WebGame::Open(gestures, &error, replay, &keptPlays).release();
    if (!running) {
      emscripten_cancel_main_loop();
      Fail(error);
      return;
    }
    app::HookGame(running);
  }
  running->Frame();
}

// Shows a recorded play instead of the game, once the pictures are in, as
// the game would start; refused when the page's levels are not the ones it
// was recorded on.
int StartReplay(const std::string& file) {
  simulate::Replay r;
  std::string error;
  if (!simulate::ReadReplayFile(file, &r, &error)) return Fail(error);
  if (simulate::ContentHash(web::kPackedContentDir, {}, r.scene) != r.contentHash)
    return Fail("the replay's level " + r.scene + " has changed since the play was recorded");
  replay = new app::ReplayWindow(std::move(r));
  browserArt.StartDecoding(web::kPackedContentDir);
  artAsked = std::chrono::steady_clock::now();
  emscripten_set_main_loop(RunFrame, 0, true);
  return 0;
}

}  // namespace

// The page's test hook: a win of `stars` stars on the running level, kept
// as its results card keeps it (only a higher count is written). The best
// count the store holds then, or null before the game runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* prickle_keep_best_stars(const char* stars) {
  if (!running) return "null";
  engine::Engine& e = running->Engine();
  Match3::KeepBestStars(e, std::atoi(stars));
  static std::string kept;
  kept = std::to_string(Match3::SavedState(e.Store()).BestStars(e.ActiveSceneName()));
  return kept.c_str();
}

int main(int argc, char** argv) {
  game::RegisterGameTypes();
  web::UsePackedFonts();
  if (argc > 1) {
    app::Options options;
    options.contentDir = web::kPackedContentDir;
    std::string error;
    if (!app::ParseOptions(argc, argv, &options, &error)) return Fail(error);
    if (!options.replay.empty()) return StartReplay(options.replay);
    if (options.benchFrames <= 0) return Fail("the page runs only the bench (--bench-frames N)");
    const int code = app::RunBench(options, gestures);
    ShowBenchDone(code);
    return code;
  }
  browserArt.StartDecoding(web::kPackedContentDir);
  artAsked = std::chrono::steady_clock::now();
  // The main loop never returns to here.
  emscripten_set_main_loop(RunFrame, 0, true);
  return 0;
}

extern "C" {

// The replay's buttons in the page: "pause" (or go on), "step" (one frame),
// "next" (to the next move), "faster", "slower"; "" presses none. Says
// where the replay is: {"status", "paused", "speed"}, or null without one.
EMSCRIPTEN_KEEPALIVE const char* prickle_replay_control(const char* what) {
  static std::string answer;
  if (!replay) return "null";
  const std::string asked = what ? what : "";
  if (asked == "pause") replay->Press(app::ReplayControl::kPauseOrGoOn);
  if (asked == "step") replay->Press(app::ReplayControl::kStepFrame);
  if (asked == "next") replay->Press(app::ReplayControl::kNextMove);
  if (asked == "faster") replay->Press(app::ReplayControl::kFaster);
  if (asked == "slower") replay->Press(app::ReplayControl::kSlower);
  answer =
      nlohmann::json{
          {"status", replay->Status()}, {"paused", replay->Paused()}, {"speed", replay->Speed()}}
          .dump();
  return answer.c_str();
}

}  // extern "C"
