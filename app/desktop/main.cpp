// The desktop game: reads the command line, registers the game's types and
// hands the game's loop what it needs from above it (the script player, the
// finger's gestures).
#include <cstdio>
#include <iostream>
#include <string>

#include "app/common/offscreen_modes.h"
#include "app/common/options.h"
#include "app/common/process_memory.h"
#include "app/common/window_app.h"
#include "app/replay_window.h"
#include "board/board_gestures.h"
#include "game/register_game_types.h"
#include "tools/sim/run_script_file.h"
#include "tools/simulate/content_hash.h"
#include "tools/simulate/play.h"
#include "tools/simulate/replay_file.h"
#include "tools/simulate/replay_folder.h"

namespace {

// A recorded play in the window at its pace, or (with --screenshot) the
// picture of where it ends. The level must be the one it was recorded on.
int ShowReplay(app::Options options) {
  simulate::Replay replay;
  std::string error;
  if (!simulate::ReadReplayFile(options.replay, &replay, &error)) {
    std::fprintf(stderr, "prickle: %s\n", error.c_str());
    return 2;
  }
  if (simulate::ContentHash(options.contentDir, {}, replay.scene) != replay.contentHash) {
    std::fprintf(stderr, "prickle: %s: %s has changed since this play was recorded\n",
                 options.replay.c_str(), replay.scene.c_str());
    return 2;
  }
  options.scene = replay.scene;
  options.seed = replay.seed;
  options.seedSet = true;
  if (!options.screenshot.empty()) {
    // Played through before the picture is taken, as a script would be.
    options.script = options.replay;
    const app::ScriptPlayer play = [&replay](std::unique_ptr<engine::Engine>& e, const std::string&,
                                             std::string* why) {
      simulate::PlayResult result;
      // From its seed or, for a person's play, the random source's state.
      return simulate::LoadReplayLevel(*e, replay, why) &&
             simulate::ReplayInEngine(*e, {}, replay, &result, why);
    };
    return app::RunScreenshot(options, play);
  }
  app::ReplayWindow driver(std::move(replay));
  return app::RunWindow(options, nullptr, nullptr, &driver);
}

}  // namespace

int main(int argc, char** argv) {
  app::MapLargeBlocksWhole();
  app::Options options;
  options.contentDir = PRICKLE_CONTENT_DIR;
  std::string error;
  if (!app::ParseOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "prickle: %s\n%s", error.c_str(), app::Usage().c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", app::Usage().c_str());
    return 0;
  }
  game::RegisterGameTypes();
  const app::ScriptPlayer playScript = [](std::unique_ptr<engine::Engine>& e,
                                          const std::string& file, std::string* why) {
    return sim::RunScriptFile(e, file, std::cout, why);
  };
  if (!options.replay.empty()) return ShowReplay(options);
  if (!options.screenshot.empty()) return app::RunScreenshot(options, playScript);
  Match3::BoardGestures gestures;
  if (options.benchFrames > 0) return app::RunBench(options, gestures);
  simulate::ReplayFolder replays(simulate::ReplayFolder::DefaultFolder(), options.contentDir, {});
  return app::RunWindow(options, playScript, &gestures, nullptr, &replays);
}
