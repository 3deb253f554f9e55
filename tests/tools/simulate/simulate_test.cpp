#include "tools/simulate/simulate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tools/simulate/play.h"
#include "tools/simulate/progress_bar.h"

namespace simulate {
namespace {

struct Outcome {
  int code = 0;
  std::string out, err;
};

// Runs the command on the test levels (tests/content/simulate), whose boards
// use the game's own piece templates.
Outcome Simulate(std::vector<std::string> args) {
  args.insert(args.begin(),
              {"simulate", "--content", TEST_CONTENT_DIR, "--extra", PRICKLE_CONTENT_DIR});
  std::ostringstream out, err;
  Outcome r;
  r.code = RunSimulate(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// The report without the wall-clock figures, which no two runs share.
nlohmann::json Report(const Outcome& r) {
  EXPECT_EQ(r.code, 0) << r.err;
  nlohmann::json j = nlohmann::json::parse(r.out);
  for (const char* key :
       {"seconds", "plays_per_second", "moves_per_second", "core_seconds", "plays_per_core_second"})
    j.erase(key);
  return j;
}

TEST(Simulate, SameSeedSameReportWhateverTheJobs) {
  const std::vector<std::string> base = {"--scene", "Level01", "--plays", "12", "--json"};
  auto with = [&](std::vector<std::string> extra) {
    extra.insert(extra.begin(), base.begin(), base.end());
    return Report(Simulate(extra));
  };
  const nlohmann::json one = with({"--seed", "7", "--jobs", "1"});
  EXPECT_EQ(one, with({"--seed", "7", "--jobs", "5"}));
  EXPECT_EQ(with({"--seed", "7", "--jobs", "3", "--bot", "greedy"}),
            with({"--seed", "7", "--jobs", "1", "--bot", "greedy"}));
  // The seed does reach the plays.
  EXPECT_NE(one, with({"--seed", "8", "--jobs", "1"}));
  EXPECT_EQ(one["plays"], 12);
  EXPECT_EQ(one["total_moves"], 12 * 20);
  EXPECT_EQ(one["refused_moves"], 0);
}

// Two plays that must have gone the same way.
void ExpectSamePlay(const PlayResult& a, const PlayResult& b) {
  EXPECT_EQ(a.won, b.won);
  EXPECT_EQ(a.score, b.score);
  EXPECT_EQ(a.stars, b.stars);
  EXPECT_EQ(a.movesUsed, b.movesUsed);
  EXPECT_EQ(a.botMoves, b.botMoves);
  EXPECT_EQ(a.refusedMoves, b.refusedMoves);
  EXPECT_EQ(a.resets, b.resets);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.lossReason, b.lossReason);
}

// A worker's engine plays one level after another; each play must come out
// as it would in an engine of its own, or the report would depend on which
// worker took which play. One engine plays every level and bot of a run
// over many, in turn.
TEST(Simulate, AnEngineReusedPlaysLikeANewOne) {
  PlaySetup first;
  first.contentDir = TEST_CONTENT_DIR;
  first.extraContentDirs = {PRICKLE_CONTENT_DIR};
  LevelPlayer reused(first);
  for (int i = 0; i < 4; ++i)
    for (const char* scene : {"Level01", "Level02"}) {
      PlaySetup setup = first;
      setup.scene = scene;
      setup.bot.kind = i % 2 ? BotKind::Goal : BotKind::Random;
      SCOPED_TRACE(std::string(scene) + " play " + std::to_string(i));
      PlayResult again, fresh;
      ASSERT_TRUE(reused.Play(setup, PlaySeed(3, i), &again));
      ASSERT_TRUE(PlayOnce(setup, PlaySeed(3, i), &fresh));
      ExpectSamePlay(again, fresh);
    }
}

// A simulated play makes none of the objects that are only seen (particles,
// floating points, cell tiles and bricks); the plays must come out as the
// game's own would, where they are made: a score level and an obstacles
// level of the game, whose obstacles leave dust, by two bots.
TEST(Simulate, LeavingOutWhatIsOnlySeenChangesNoPlay) {
  for (const char* scene : {"Level01", "Level15"})
    for (BotKind bot : {BotKind::Goal, BotKind::Greedy}) {
      PlaySetup setup;
      setup.contentDir = PRICKLE_CONTENT_DIR;
      setup.scene = scene;
      setup.bot.kind = bot;
      PlaySetup drawn = setup;
      drawn.drawn = true;
      LevelPlayer unseen(setup), seen(drawn);
      for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(std::string(scene) + " play " + std::to_string(i));
        PlayResult a, b;
        ASSERT_TRUE(unseen.Play(PlaySeed(5, i), &a));
        ASSERT_TRUE(seen.Play(PlaySeed(5, i), &b));
        ExpectSamePlay(a, b);
      }
    }
}

TEST(Simulate, LevelsThatCannotBeLostOrWonReportOneAndZero) {
  struct Case {
    const char* scene;
    const char* bot;
    double winRate;
  };
  // Level02: a countdown with a target of 0. Level03: one move for a score of
  // a million.
  for (const Case& c : {Case{"Level02", "random", 1.0}, Case{"Level02", "greedy", 1.0},
                        Case{"Level03", "random", 0.0}, Case{"Level03", "greedy", 0.0}}) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.bot);
    const nlohmann::json j =
        Report(Simulate({"--scene", c.scene, "--bot", c.bot, "--plays", "8", "--json"}));
    EXPECT_EQ(j["win_rate"], c.winRate);
    EXPECT_EQ(j["wins"], static_cast<int>(8 * c.winRate));
    EXPECT_EQ(j["undecided"], 0);
    const double lo = j["win_rate_ci95"][0], hi = j["win_rate_ci95"][1];
    EXPECT_EQ(c.winRate == 1.0 ? hi : lo, c.winRate);
    EXPECT_GT(hi - lo, 0.1);  // eight plays cannot make it certain
    int starred = 0;
    for (int n : j["stars"]) starred += n;
    EXPECT_EQ(starred, j["wins"]);
  }
}

// Reset: a 5x5 board dealt without a single move, then one move for a
// target of 0. The watchdog's reset must come, be counted, and let the bot on.
TEST(Simulate, ABoardWithoutMovesIsResetAndCounted) {
  const nlohmann::json j = Report(Simulate({"--scene", "Reset", "--plays", "6", "--json"}));
  EXPECT_GE(j["resets_per_play"].get<double>(), 1.0);
  EXPECT_EQ(j["wins"], 6);
  EXPECT_EQ(j["total_moves"], 6);
}

TEST(Simulate, ReadableReportNamesTheFigures) {
  const Outcome r = Simulate({"--scene", "Level03", "--plays", "3", "--jobs", "2"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The bot to trust is the one a run gets without --bot.
  for (const char* part : {"Level03: 3 plays, bot goal, seed 1", "win rate    0.0%",
                           "0 won, 3 lost", "p10", "moves used  mean 1.0", "resets", "plays/s"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
}

TEST(Simulate, AllGivesOneLinePerLevelAndSkipsTutorialsAndTheMap) {
  const Outcome r = Simulate({"--all", "--plays", "2", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  std::istringstream lines(r.out);
  std::vector<std::string> scenes;
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json j = nlohmann::json::parse(line);
    scenes.push_back(j["scene"]);
    // Each level's timings are its own plays', not 0 for sharing the run.
    EXPECT_GT(j["seconds"].get<double>(), 0) << line;
    EXPECT_GT(j["plays_per_second"].get<double>(), 0) << line;
    EXPECT_EQ(j["moves_per_second"].get<double>() > 0, j["total_moves"].get<int>() > 0) << line;
    EXPECT_EQ(j["content_hash"].get<std::string>().size(), 16u) << line;
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"Level01", "Level02", "Level03"}));
}

// Away from a terminal (GNU parallel, a log, CI) a long run says how it goes
// once a tenth, with its rate and the time left; on one, a bar in place.
TEST(Simulate, ProgressIsToldOnceATenthAwayFromATerminal) {
  std::ostringstream log;
  {
    ProgressBar bar(log, "Level01", false, 0);
    for (int done = 0; done <= 200; ++done) bar(done, 200);
  }
  std::vector<std::string> lines;
  std::istringstream in(log.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 10u) << log.str();
  EXPECT_EQ(lines[0].rfind("Level01: 10% (20 of 200 plays) ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(" plays/s, "), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(" left"), std::string::npos) << lines[0];
  EXPECT_NE(lines[9].find("100% (200 of 200 plays)"), std::string::npos) << lines[9];
  std::ostringstream terminal;
  {
    ProgressBar bar(terminal, "all levels", true, 0);
    bar(50, 200);
  }
  EXPECT_NE(terminal.str().find("\rall levels [#######.......................] 50/200 "),
            std::string::npos)
      << terminal.str();
  EXPECT_NE(terminal.str().find(" taken, about "), std::string::npos) << terminal.str();
  EXPECT_EQ(ProgressBar::Figures(30, 60, 10), "3.0 plays/s, 10 s taken, about 10 s left");
  EXPECT_EQ(ProgressBar::Figures(6000, 6000, 4000), "1.5 plays/s, 1 h 06 min taken, done");
}

TEST(Simulate, BrokenSceneGivesTheLoadersProblemsAndFails) {
  const Outcome broken = Simulate({"--scene", "Broken", "--plays", "4"});
  EXPECT_EQ(broken.code, 1);
  EXPECT_EQ(broken.out, "");
  EXPECT_NE(broken.err.find("scenes/Broken.json: /objects/1/behaviours/0/type: unknown behaviour "
                            "type 'Match3.NoSuchLevel'"),
            std::string::npos)
      << broken.err;
  EXPECT_NE(broken.err.find("scenes/Broken.json: /objects/0/behaviours/0/xDim"), std::string::npos)
      << broken.err;

  const Outcome missing = Simulate({"--scene", "Level77"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("Level77 is not in the scene list"), std::string::npos);

  const Outcome notLevel = Simulate({"--scene", "Menu"});
  EXPECT_EQ(notLevel.code, 1);
  EXPECT_NE(notLevel.err.find("not a level"), std::string::npos) << notLevel.err;
}

TEST(Simulate, UsageMistakesExitWithTwo) {
  const std::vector<std::vector<std::string>> mistakes = {
      {},                               // neither --scene nor --all
      {"--scene", "Level01", "--all"},  // both
      {"--scene", "Level01", "--bot", "smart"},
      {"--scene", "Level01", "--plays", "0"},
      {"--scene", "Level01", "--jobs", "-2"},
      {"--scene", "Level01", "--seed"},
      {"--scene", "Level01", "--turbo"},
      {"--scene", "Level01", "--extra-content", "x"},  // the old spelling of --extra
      {"--scene", "Level01", "--bot", "goal,smart"},
      {"--scene", "Level01", "--bot", "goal,"},  // a list with an empty name
      {"--scene", "Level01", "--bot", ",goal"},
      {"--scene", "Level01", "--bot", "goal,,random"},
      {"--scene", "Level01", "--skill", "1.5"},
      {"--scene", "Level01", "--pace", "-1"},
      {"--scene", "Level01", "--shard", "0/4"},
      {"--scene", "Level01", "--shard", "5/4"},
      {"--scene", "Level01", "--shard", "2"},
      {"--scene", "Level01", "--report", "curve.txt"},
      {"--scene", "Level01", "--json", "--csv"},
      {"--scene", "Level01", "--win-rate", "0.5"},  // a tune option
  };
  for (const auto& args : mistakes) {
    const Outcome r = Simulate(args);
    EXPECT_EQ(r.code, 2) << testing::PrintToString(args);
    EXPECT_NE(r.err.find("usage: simulate"), std::string::npos);
  }
  const std::vector<std::vector<std::string>> tuneMistakes = {
      {"tune", "--scene", "Level01"},  // no target
      {"tune", "--win-rate", "0.5"},   // no level
      {"tune", "--scene", "Level01", "--win-rate", "1.5"},
      {"tune", "--scene", "Level01", "--win-rate", "0.5", "--stars", "0.2,0.5"},
      {"tune", "--scene", "Level01", "--win-rate", "0.5", "--bot", "goal,random"},
      {"merge"},
  };
  for (const auto& args : tuneMistakes) {
    std::ostringstream out, err;
    EXPECT_EQ(RunSimulate(args, out, err), 2) << testing::PrintToString(args);
    EXPECT_NE(err.str().find("usage: " + args[0]), std::string::npos) << err.str();
  }
}

// The curve is one file that opens without a network; the CSV has a row
// per level and bot under its column names.
TEST(Simulate, CurveAndSpreadsheetCoverEveryLevelAndBot) {
  const std::string file = testing::TempDir() + "prickle-curve.html";
  const Outcome r =
      Simulate({"--all", "--plays", "3", "--bot", "random,goal", "--csv", "--report", file});
  ASSERT_EQ(r.code, 0) << r.err;
  std::istringstream rows(r.out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(rows, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u + 3 * 2);
  EXPECT_EQ(lines[0].rfind("level,bot,", 0), 0u);
  EXPECT_EQ(lines[2].rfind("Level01,goal,", 0), 0u);
  std::ifstream in(file);
  std::stringstream page;
  page << in.rdbuf();
  const std::string html = page.str();
  size_t linesDrawn = 0;
  for (size_t at = 0; (at = html.find("<polyline", at)) != std::string::npos; ++at) ++linesDrawn;
  EXPECT_EQ(linesDrawn, 2u);  // one win-rate line per bot
  EXPECT_NE(html.find("<table>"), std::string::npos);
  // The outcome bars have a key for every colour, 0-star wins included;
  // scores are whole points, losses shares as in the text report.
  for (const char* key : {"won, 0 stars", "won, 3 stars", "lost (pale, in the bot's colour)"})
    EXPECT_NE(html.find(key), std::string::npos) << key;
  EXPECT_EQ(html.find(".0 / "), std::string::npos);
  EXPECT_NE(html.find("% / "), std::string::npos);
  // Nothing fetched: the only address is the SVG namespace's name.
  size_t addresses = 0;
  for (size_t at = 0; (at = html.find("http", at)) != std::string::npos; ++at) ++addresses;
  EXPECT_EQ(addresses, 1u);
  std::remove(file.c_str());
}

}  // namespace
}  // namespace simulate
