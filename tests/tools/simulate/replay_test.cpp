// Replays: the file's text and its errors, simulated plays played again move
// by move (in the simulator's engine and in a drawn one, as prickle-sim play
// draws it), the saved plays of a run, and the content hash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "board/game_grid.h"
#include "engine/engine.h"
#include "engine/play_records.h"
#include "tools/simulate/content_hash.h"
#include "tools/simulate/grid_view.h"
#include "tools/simulate/heat_map.h"
#include "tools/simulate/level_swap.h"
#include "tools/simulate/play.h"
#include "tools/simulate/replay_file.h"
#include "tools/simulate/replay_folder.h"
#include "tools/simulate/replay_stepper.h"
#include "tools/simulate/save_plays.h"
#include "tools/simulate/simulate.h"

namespace simulate {
namespace {

namespace fs = std::filesystem;

Replay SmallReplay() {
  Replay r;
  r.scene = "Level15";
  r.contentHash = "00112233aabbccdd";
  // The largest 64-bit unsigned value: a reader that went through a signed integer or a double
  // would not give it back.
  r.seed = 18446744073709551615ull;
  r.player = "goal";
  r.skill = 0.8;
  r.hasRun = true;
  r.runSeed = 3;
  r.play = 41;
  r.decided = true;
  r.lossReason = "obstacles_left";
  r.score = 730;
  r.movesUsed = 2;
  r.frames = 588;
  PlayedMove a, b;
  a.frame = 21;
  a.move = {2, 0, 2, 1};
  b.frame = 54;
  b.move = {1, 7, 2, 7};
  r.moves = {a, b};
  return r;
}

TEST(ReplayFile, TextReadsBackAsWritten) {
  const Replay r = SmallReplay();
  Replay back;
  std::string error;
  ASSERT_TRUE(ParseReplay(ReplayText(r), "a.replay", &back, &error)) << error;
  // Comparing the two texts covers every field that is written out, without naming each one here.
  EXPECT_EQ(ReplayText(back), ReplayText(r));
  EXPECT_EQ(back.seed, r.seed);
  ASSERT_EQ(back.moves.size(), 2u);
  EXPECT_EQ(back.moves[1].frame, 54);
  EXPECT_EQ(back.moves[1].move, (Move{1, 7, 2, 7}));
  EXPECT_EQ(OutcomeText(back), "lost obstacles_left score 730 stars 0 moves 2 frames 588");

  Replay person = r;
  person.player = "person";
  // A person's play belongs to no simulate run, so the text must leave the run out and reading it
  // must give hasRun as false, even though back still holds a run from the parse above.
  person.hasRun = false;
  person.inFrame = true;
  // A screen's steps, a pause's steps of no game time among them.
  person.screenFrames = {1.0f / 60, 1.0f / 120, 0, 0, 0, 0, 0.1f, 0.1f};
  // Sixteen more steps bring the list to 24, each a different length, so that they cannot be
  // folded into a repeat count.
  for (int i = 0; i < 16; ++i) person.screenFrames.push_back(0.008f + 0.0001f * i);
  const std::string text = ReplayText(person);
  // Four equal steps are written as 0*4, while the two of 0.1 stay written out. The decimals must
  // carry enough digits for each float to come back exactly, since the lists are compared with ==
  // below.
  EXPECT_NE(text.find("\nscreen 0.016666668 0.008333334 0*4 0.1 0.1 0.008 0.0081 0.0082"),
            std::string::npos)
      << text;
  ASSERT_TRUE(ParseReplay(text, "p.replay", &back, &error)) << error;
  EXPECT_EQ(back.player, "person");
  EXPECT_TRUE(back.inFrame);
  EXPECT_FALSE(back.hasRun);
  EXPECT_EQ(back.screenFrames, person.screenFrames);
  EXPECT_EQ(StepSeconds(back, 6), 0.1f);
  // The kept steps have indexes 0 to 23, so frame 24 is the first one past them and falls back to
  // the replay's fixed frame length.
  EXPECT_EQ(StepSeconds(back, 24), back.frameSeconds);
}

TEST(ReplayFile, ErrorsNameTheLineAndWhatIsWrong) {
  const std::string good = ReplayText(SmallReplay());
  // Changes the first place where the text occurs. The text must be there: if find fails, replace
  // throws std::out_of_range and the test stops, so a change to the file format cannot quietly
  // turn a case into the unedited replay.
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const struct {
    std::string text, error;
  } cases[] = {
      {"", "r.replay: the header has no 'scene' line (an empty file, or not a replay)"},
      {"scene Level01\n", "r.replay:1: not a replay: it starts with 'prickle-replay 1'"},
      {replaced("prickle-replay 1", "prickle-replay 2"), "r.replay:1: a replay of version 2"},
      {replaced("seed 18446744073709551615", "seed -4"),
       "r.replay:4: the seed must be a whole number from 0, not '-4'"},
      {replaced("move 54 1 7 2 7", "move 54 1 7 3 7"),
       "r.replay:11: the two cells of a move are neighbours"},
      {replaced("move 54", "move 5"), "r.replay:11: moves come in the order of their frames"},
      {replaced("move 54 1 7 2 7", "move 54 1 7 2"),
       "r.replay:11: expected 'move FRAME X1 Y1 X2 Y2'"},
      {replaced("outcome lost", "outcome drawn"),
       "r.replay:9: the outcome is won, lost or undecided, not 'drawn'"},
      {replaced("frame 0.0166666675", "frame 0"), "r.replay:5: a frame lasts more than 0"},
      {replaced("input between-frames\n", ""), "r.replay: the header has no 'input' line"},
      {replaced("scene Level15", "scene Level15\nscene Level16"),
       "r.replay:3: 'scene' is given twice"},
      {replaced("run 3 41", "walk 3 41"), "r.replay:7: unknown key 'walk'"},
      {good + "screen 0.0166 2\n", "r.replay:12: a screen's step lasts 0 to 1 second, not 2"},
      {good + "screen 0*0\n", "r.replay:12: the count after '*' is 1 to 1048576, not 0"},
      {good + "screen 0.01*x\n", "r.replay:12: the count after '*' must be a whole number"},
  };
  for (const auto& c : cases) {
    Replay r;
    std::string error;
    EXPECT_FALSE(ParseReplay(c.text, "r.replay", &r, &error)) << c.error;
    // Only the start of the message is compared. Cases that name a line include its number, so an
    // error reported on the wrong line fails as well.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

PlaySetup GameLevel(const std::string& scene) {
  PlaySetup setup;
  setup.contentDir = PRICKLE_CONTENT_DIR;
  setup.scene = scene;
  setup.bot.kind = BotKind::Goal;
  // ExpectSamePlay compares the plays move by move, so the trace of each move has to be kept.
  setup.traceMoves = true;
  return setup;
}

// What a play and its replay must share: the outcome and every move's trace.
void ExpectSamePlay(const PlayResult& a, const PlayResult& b, const std::string& what) {
  EXPECT_EQ(a.decided, b.decided) << what;
  EXPECT_EQ(a.won, b.won) << what;
  EXPECT_EQ(a.lossReason, b.lossReason) << what;
  EXPECT_EQ(a.score, b.score) << what;
  EXPECT_EQ(a.stars, b.stars) << what;
  EXPECT_EQ(a.movesUsed, b.movesUsed) << what;
  EXPECT_EQ(a.movesLeft, b.movesLeft) << what;
  EXPECT_EQ(a.resets, b.resets) << what;
  EXPECT_EQ(a.frames, b.frames) << what;
  // The loop below indexes both lists, so they must be equally long before it starts.
  ASSERT_EQ(a.moves.size(), b.moves.size()) << what;
  // Both lines get the same blank labels and zeros, so any difference between them comes from the
  // move itself.
  for (size_t m = 0; m < a.moves.size(); ++m)
    EXPECT_EQ(TraceLine("", "", 0, 0, a.moves[m]), TraceLine("", "", 0, 0, b.moves[m]))
        << what << " move " << m + 1;
}

// A score level, an obstacle level with stones and boxes, a timer level.
TEST(Replay, SimulatedPlaysComeOutTheSameMoveByMove) {
  for (const char* scene : {"Level01", "Level15", "Level05"}) {
    const PlaySetup setup = GameLevel(scene);
    // Each player is kept for all three seeds of a level, so anything left over from one play that
    // changed the next would show up as a difference.
    LevelPlayer player(setup), replayer(setup);
    PlaySetup drawn = setup;
    drawn.drawn = true;
    LevelPlayer drawnReplayer(drawn);
    for (int i = 0; i < 3; ++i) {
      const std::uint64_t seed = PlaySeed(5, i);
      PlayResult played, again, shown;
      std::string error;
      ASSERT_TRUE(player.Play(seed, &played, &error)) << error;
      ASSERT_FALSE(played.moves.empty()) << scene;
      // The replay gets the seed and the recorded moves. The seed brings back the same deal, and
      // the moves take the place of the bot's choices.
      ASSERT_TRUE(replayer.Replay(setup, seed, played.moves, false, &again, &error)) << error;
      ExpectSamePlay(played, again, std::string(scene) + " play " + std::to_string(i));
      ASSERT_TRUE(drawnReplayer.Replay(drawn, seed, played.moves, false, &shown, &error)) << error;
      ExpectSamePlay(played, shown, std::string(scene) + " drawn, play " + std::to_string(i));
    }
  }
}

// A swap that no longer fits the board must end the replay with an error. Skipping it would let
// the replay run on to an outcome that is not the recorded one.
TEST(Replay, AMoveTheBoardRefusesStopsTheReplay) {
  const PlaySetup setup = GameLevel("Level01");
  LevelPlayer player(setup);
  PlayResult played, again;
  std::string error;
  ASSERT_TRUE(player.Play(PlaySeed(1, 0), &played, &error)) << error;
  // The same moves on another board (another seed) meet pieces that make no line.
  EXPECT_FALSE(player.Replay(setup, PlaySeed(1, 1), played.moves, false, &again, &error));
  EXPECT_NE(error.find("the board refused swap "), std::string::npos) << error;
}

// A folder for one test, removed with everything in it when the test returns, also after a failed
// ASSERT. The process id keeps test programs that run at the same time apart, but two TempDirs
// alive in one process would share a folder, and the first to go would delete it under the other.
struct TempDir {
  fs::path path = fs::temp_directory_path() / ("prickle_replay_" + std::to_string(::getpid()));
  TempDir() { fs::create_directories(path); }
  ~TempDir() { fs::remove_all(path); }
};

TEST(Replay, SaveKeepsTheWorstLossesFirstAndTheyReplay) {
  TempDir dir;
  const std::string saves = (dir.path / "saves").string();
  const std::string trace = (dir.path / "trace.jsonl").string();
  std::ostringstream out, err;
  ASSERT_EQ(RunSimulate({"simulate", "--content", PRICKLE_CONTENT_DIR, "--scene", "Level15",
                         "--plays", "20", "--bot", "goal", "--jobs", "2", "--save", saves,
                         "--limit", "3", "--trace", trace, "--json"},
                        out, err),
            0)
      << err.str();
  // The note about saved plays goes to err, because with --json the output has to parse as JSON,
  // as it does below.
  EXPECT_NE(err.str().find("saved 3 losses of Level15 (goal) in " + saves + ", the worst first: "),
            std::string::npos)
      << err.str();
  std::vector<Replay> replays;
  // A directory is listed in no set order, so only the number of files and their contents are
  // checked here. The order of the picks is tested on PlaysToSave below.
  for (const auto& entry : fs::directory_iterator(saves)) {
    Replay r;
    std::string error;
    ASSERT_TRUE(ReadReplayFile(entry.path().string(), &r, &error)) << error;
    replays.push_back(r);
  }
  ASSERT_EQ(replays.size(), 3u);
  std::ifstream lines(trace);
  int traced = 0;
  for (std::string line; std::getline(lines, line);) ++traced;
  const nlohmann::json report = nlohmann::json::parse(out.str());
  // The trace holds one line for each move of all 20 plays, not just of the three saved ones.
  EXPECT_EQ(traced, report["total_moves"].get<int>());
  const PlaySetup setup = GameLevel("Level15");
  LevelPlayer replayer(setup);
  for (const Replay& r : replays) {
    EXPECT_FALSE(r.won);
    // The hash saved in the file must be the one computed now for the same content and level.
    EXPECT_EQ(r.contentHash, ContentHash(PRICKLE_CONTENT_DIR, {}, "Level15"));
    PlayResult again;
    std::string error;
    ASSERT_TRUE(replayer.Replay(setup, r.seed, r.moves, false, &again, &error)) << error;
    EXPECT_EQ(again.score, r.score);
    EXPECT_EQ(again.frames, r.frames);
  }
}

// Plays 0 and 1 are losses with 500 and 300 points; plays 2, 3 and 4 are wins with 900, 300 and
// 700, and only play 4 has three stars.
TEST(Replay, PlaysToSavePicksAndOrders) {
  std::vector<PlayResult> plays(5);
  const int scores[] = {500, 300, 900, 300, 700};
  for (int i = 0; i < 5; ++i) {
    plays[i].index = i;
    plays[i].decided = true;
    plays[i].score = scores[i];
    plays[i].won = i >= 2;
    plays[i].stars = i == 4 ? 3 : 1;
  }
  const auto indexes = [](const std::vector<const PlayResult*>& picked) {
    std::vector<int> out;
    for (const PlayResult* p : picked) out.push_back(p->index);
    return out;
  };
  // The lowest score comes first, so play 1 with 300 goes before play 0 with 500. A limit above
  // the number of losses returns them all.
  EXPECT_EQ(indexes(PlaysToSave(plays, "losses", 10)), (std::vector<int>{1, 0}));
  // Stars count before score: play 4 with three stars and 700 points goes ahead of play 2 with one
  // star and 900.
  EXPECT_EQ(indexes(PlaysToSave(plays, "wins", 2)), (std::vector<int>{4, 2}));
  // With "all" there is no ranking: the first four plays come in the order they were played.
  EXPECT_EQ(indexes(PlaysToSave(plays, "all", 4)), (std::vector<int>{0, 1, 2, 3}));
}

// The window's replay: at its pace it comes to the same end; paused it
// waits; asked for the next move it stops just after it.
TEST(ReplayStepper, PlaysAtItsPacePausesAndStopsAfterTheNextMove) {
  const PlaySetup setup = GameLevel("Level15");
  PlayResult played;
  std::string error;
  ASSERT_TRUE(LevelPlayer(setup).Play(PlaySeed(2, 0), &played, &error)) << error;
  Replay replay;
  replay.scene = "Level15";
  replay.seed = PlaySeed(2, 0);
  replay.moves = played.moves;
  // Opens the level afresh in an engine of its own, from the replay's seed, so that each block
  // below starts from the same deal at frame 0.
  const auto showing = [&] {
    engine::EngineConfig config;
    config.contentDir = PRICKLE_CONTENT_DIR;
    config.echoLog = false;
    config.seed = replay.seed;
    auto e = std::make_unique<engine::Engine>(std::move(config));
    std::string why;
    EXPECT_TRUE(e->LoadSceneList(&why) && e->LoadSceneNow(e->SceneIndex("Level15"), &why)) << why;
    return e;
  };
  // Plays the engine on to the level's end with no moves left to make and returns the score. This
  // changes the engine, so it comes last in its block.
  const auto score = [](engine::Engine& e) {
    PlaySetup none;
    PlayResult r;
    std::string why;
    // Nothing left to replay: the level as it stands, played to its end.
    ReplayInEngine(e, none, {}, false, &r, &why);
    return r.score;
  };
  {
    auto e = showing();
    ReplayStepper stepper(replay);
    // A frame of the window at a time, 1/60 s of real time each.
    for (long long f = 0; f < played.frames + 10; ++f) stepper.Advance(*e, 1.0 / 60);
    EXPECT_EQ(stepper.Problem(), "");
    EXPECT_NE(stepper.Status().find("move " + std::to_string(played.moves.size()) + " of "),
              std::string::npos)
        << stepper.Status();
    EXPECT_EQ(score(*e), played.score);
  }
  {
    auto e = showing();
    ReplayStepper stepper(replay);
    stepper.TogglePause();
    // While paused, a hundred window frames must not step the engine at all: the status still
    // shows move 0 and frame 0.
    for (int f = 0; f < 100; ++f) stepper.Advance(*e, 1.0 / 60);
    EXPECT_NE(stepper.Status().find("move 0 of"), std::string::npos) << stepper.Status();
    EXPECT_NE(stepper.Status().find("frame 0, paused"), std::string::npos) << stepper.Status();
    stepper.NextMove();
    stepper.NextMove();  // asked twice before it gets there: still the first move
    for (int f = 0; f < 100; ++f) stepper.Advance(*e, 1.0 / 60);
    EXPECT_NE(stepper.Status().find("move 1 of"), std::string::npos) << stepper.Status();
    // The frame in the status counts the steps done. A move recorded at frame 21 is made in the
    // step that brings the count to 22, and the stepper pauses right there, hence the + 1.
    EXPECT_NE(
        stepper.Status().find("frame " + std::to_string(played.moves[0].frame + 1) + ", paused"),
        std::string::npos)
        << stepper.Status();
    stepper.Faster();
    stepper.TogglePause();
    EXPECT_NE(stepper.Status().find("2x"), std::string::npos) << stepper.Status();
  }
}

// Collects the plays the engine hands over when they finish. Keep gets only a reference, so the
// record is copied to be read after the step that delivered it. The loop below also uses the list
// to see that the play has ended.
struct KeptPlays : engine::PlayRecords {
  std::vector<engine::PlayRecord> plays;
  void Keep(const engine::PlayRecord& r) override { plays.push_back(r); }
};

// A person's play, as the game keeps it: swaps made inside frames by a
// finger (here the first move the board offers once it is still), on a level
// opened from a random source that had run on before. The replay the folder
// writes of it plays to the same end.
TEST(PersonReplay, AFinishedPlayIsKeptAndPlaysAgainToItsOutcome) {
  TempDir dir;
  // Declared before the engine, which is given its address, so that it is destroyed after the
  // engine and the pointer stays good for the engine's whole life.
  KeptPlays kept;
  const auto configured = [] {
    engine::EngineConfig config;
    config.contentDir = PRICKLE_CONTENT_DIR;
    config.echoLog = false;
    config.seed = 77;
    return config;
  };
  engine::Engine e(configured());
  e.SetPlayRecords(&kept);
  std::string error;
  ASSERT_TRUE(e.LoadSceneList(&error)) << error;
  // After these draws the random source is no longer where seed 77 starts it. A replay that
  // carried only a seed would deal another board, so it has to carry the random state itself.
  for (int i = 0; i < 5; ++i) e.Rng().Next();  // the map and earlier levels drew before
  ASSERT_TRUE(e.LoadSceneNow(e.SceneIndex("Level01"), &error)) << error;
  // At most 300 seconds of game time; the loop ends early once the finished play has been kept.
  for (int frame = 0; frame < 60 * 300 && kept.plays.empty(); ++frame) {
    auto* grid = e.FindByPath("GameGrid")->GetBehaviour<Match3::GameGrid>();
    // Looks for a swap only every 40th frame, so swaps are at least two thirds of a second apart.
    if (!grid->IsFilling() && !grid->IsGameOver() && frame % 40 == 0) {
      const std::vector<Move> moves = FindMoves(ViewOf(*grid));
      // The move is copied into the call because the call runs later, inside Step, when the moves
      // list is already gone.
      if (!moves.empty()) e.QueueInputCall([&e, m = moves.front()] { MakeSwap(e, m); });
    }
    e.Step(1.0f / 60);
  }
  ASSERT_EQ(kept.plays.size(), 1u);
  const engine::PlayRecord& play = kept.plays[0];
  EXPECT_EQ(play.scene, "Level01");
  // Each swap that used up a move must be in the record, or the replay would fall short.
  EXPECT_EQ(static_cast<int>(play.swaps.size()), play.movesUsed);

  ReplayFolder folder(dir.path.string(), PRICKLE_CONTENT_DIR, {});
  folder.Keep(play);
  ASSERT_EQ(folder.Problem(), "");
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir.path)) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);
  Replay replay;
  ASSERT_TRUE(ReadReplayFile(files[0].string(), &replay, &error)) << error;
  EXPECT_EQ(replay.player, "person");
  EXPECT_TRUE(replay.hasRandomState);
  EXPECT_EQ(replay.contentHash, ContentHash(PRICKLE_CONTENT_DIR, {}, "Level01"));

  // A new engine with the same configuration but without the five extra draws: LoadReplayLevel has
  // to restore the random state from the file for the board to come out the same.
  engine::Engine again(configured());
  ASSERT_TRUE(again.LoadSceneList(&error)) << error;
  ASSERT_TRUE(LoadReplayLevel(again, replay, &error)) << error;
  PlayResult result;
  ASSERT_TRUE(ReplayInEngine(again, {}, replay, &result, &error)) << error;
  EXPECT_EQ(result.won, play.won);
  EXPECT_EQ(result.score, play.score);
  EXPECT_EQ(result.movesUsed, play.movesUsed);
}

TEST(PersonReplay, TheFolderKeepsTheNewestFew) {
  TempDir dir;
  ReplayFolder folder(dir.path.string(), PRICKLE_CONTENT_DIR, {});
  engine::PlayRecord play;
  play.scene = "Level01";
  // The same record is kept five times more often than the folder allows. Each Keep must still
  // make a file of its own, since names that clashed would overwrite one another and leave fewer
  // than kKept files.
  for (int i = 0; i < ReplayFolder::kKept + 5; ++i) folder.Keep(play);
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir.path))
    files += entry.path().extension() == ".replay";
  EXPECT_EQ(files, static_cast<size_t>(ReplayFolder::kKept));
}

}  // namespace
}  // namespace simulate
