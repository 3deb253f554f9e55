// A person's play on a screen whose frames come unevenly (a desktop that
// stalls, a phone between 60 and 120 Hz), kept once as the game keeps it,
// plays again headless to the same end.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/game_grid.h"
#include "engine/engine.h"
#include "engine/play_records.h"
#include "engine/random.h"
#include "tools/simulate/grid_view.h"
#include "tools/simulate/level_swap.h"
#include "tools/simulate/person_replay.h"
#include "tools/simulate/play.h"
#include "tools/simulate/replay_file.h"
#include "tools/simulate/replay_stepper.h"

namespace simulate {
namespace {

struct KeptPlays : engine::PlayRecords {
  std::vector<engine::PlayRecord> plays;
  void Keep(const engine::PlayRecord& r) override { plays.push_back(r); }
};

engine::EngineConfig Configured() {
  engine::EngineConfig config;
  config.contentDir = PRICKLE_CONTENT_DIR;
  config.echoLog = false;
  return config;
}

// The next frame's length, from the screen's own clock.
using FrameClock = std::function<float(engine::Random&)>;

float DesktopThatStalls(engine::Random& r) {
  const int k = r.Range(0, 10);
  return k < 3 ? 1.0f / 144 : k < 7 ? 1.0f / 60 : k < 9 ? 1.0f / 30 : 0.1f;
}

float PhoneBetween60And120Hz(engine::Random& r) {
  return r.Range(0, 4) == 0 ? 1.0f / 60 : r.Range(0.0078f, 0.0089f);
}

// Plays `scene` as a person would on the game's own engine: a swap the board
// offers once a think of 0.2 to 1.5 s has passed (and, for a patient person,
// the board is still), made by a finger inside the frame's input; the
// frames as `clock` gives them.
engine::PlayRecord PlayAsPerson(const std::string& scene, std::uint64_t seed,
                                const FrameClock& clock, bool patient) {
  KeptPlays kept;
  engine::Engine e(Configured());
  e.SetPlayRecords(&kept);
  std::string error;
  EXPECT_TRUE(e.LoadSceneList(&error)) << error;
  e.Rng().Seed(seed);
  EXPECT_TRUE(e.LoadSceneNow(e.SceneIndex(scene), &error)) << error;
  engine::Random person(seed + 1);
  double thinkUntil = 1.0;
  for (int frame = 0; frame < 144 * 600 && kept.plays.empty(); ++frame) {
    auto* grid = e.FindByPath("GameGrid")->GetBehaviour<Match3::GameGrid>();
    if ((!patient || !grid->IsFilling()) && !grid->IsGameOver() && e.GameTime() >= thinkUntil) {
      const std::vector<Move> moves = FindMoves(ViewOf(*grid));
      if (!moves.empty()) {
        const Move m = moves[static_cast<size_t>(person.Range(0, static_cast<int>(moves.size())))];
        e.QueueInputCall([&e, m] { MakeSwap(e, m); });
        thinkUntil = e.GameTime() + person.Range(0.2f, 1.5f);
      }
    }
    e.Step(clock(person));
  }
  EXPECT_EQ(kept.plays.size(), 1u) << scene << " seed " << seed;
  return kept.plays.empty() ? engine::PlayRecord{} : kept.plays.back();
}

TEST(PersonReplay, APlayOnUnevenFramesReplaysToItsEnd) {
  struct Case {
    const char* scene;
    const char* screen;
    FrameClock clock;
    bool patient;
  };
  const std::vector<Case> cases = {
      {"Level15", "a desktop that stalls", DesktopThatStalls, true},
      {"Level07", "a desktop that stalls", DesktopThatStalls, true},
      {"Level15", "a phone between 60 and 120 Hz", PhoneBetween60And120Hz, true},
      // Swaps while pieces still fall land on the falls as the screen stepped them.
      {"Level15", "a desktop that stalls, swapping while pieces fall", DesktopThatStalls, false},
      // A level against the clock ends on the frame its time runs out.
      {"Level10", "a phone between 60 and 120 Hz, swapping while pieces fall",
       PhoneBetween60And120Hz, false},
  };
  for (const Case& c : cases) {
    // Enough plays to meet the moments a play ends on: a win inside the
    // winning swap, a win and the last move together.
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
      const std::string what =
          std::string(c.scene) + " on " + c.screen + ", seed " + std::to_string(seed);
      const engine::PlayRecord play = PlayAsPerson(c.scene, seed, c.clock, c.patient);
      ASSERT_GT(play.movesUsed, 0) << what;
      // Through the file's text, as the game writes it and prickle-sim reads it.
      Replay replay;
      std::string error;
      ASSERT_TRUE(ParseReplay(ReplayText(PersonReplay(play, "0")), "p.replay", &replay, &error))
          << error;
      engine::Engine again(Configured());
      ASSERT_TRUE(again.LoadSceneList(&error)) << error;
      ASSERT_TRUE(LoadReplayLevel(again, replay, &error)) << error;
      PlayResult result;
      ASSERT_TRUE(ReplayInEngine(again, {}, replay, &result, &error)) << error;
      EXPECT_EQ(result.movesUsed, play.movesUsed) << what;
      EXPECT_EQ(result.score, play.score) << what;
      EXPECT_EQ(result.won, play.won) << what;
      EXPECT_EQ(LossReasonKey(result.lossReason), play.lossReason) << what;
      EXPECT_EQ(result.stars, play.stars) << what;
      EXPECT_EQ(result.frames, replay.frames) << what;
      if (seed == 1) {
        // In the window, at the window's own pace, to the same end.
        engine::Engine shown(Configured());
        ASSERT_TRUE(shown.LoadSceneList(&error)) << error;
        ReplayStepper stepper(replay);
        for (int f = 0; f < 144 * 600 && shown.FramesSinceSceneStart() <
                                             static_cast<std::uint64_t>(replay.frames) + 10;
             ++f)
          stepper.Advance(shown, 1.0 / 75);
        EXPECT_EQ(stepper.Problem(), "") << what;
        PlayResult atEnd;
        ASSERT_TRUE(ReplayInEngine(shown, PlaySetup{}, {}, false, &atEnd, &error)) << error;
        EXPECT_EQ(atEnd.score, play.score) << what;
        // (The moves of a level against the clock are the replay's own count.)
        if (!atEnd.timerLevel) {
          EXPECT_EQ(atEnd.movesUsed, play.movesUsed) << what;
        }
        EXPECT_EQ(atEnd.won, play.won) << what;
      }
    }
  }
}

}  // namespace
}  // namespace simulate
