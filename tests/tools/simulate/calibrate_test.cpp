#include "tools/simulate/calibrate.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tools/simulate/replay_file.h"
#include "tools/simulate/simulate.h"

namespace simulate {
namespace {

namespace fs = std::filesystem;

// Win rates that rise with the skill as a straight line from `low` at 0.3 to `high` at 1.
SkillCurve Line(const std::string& scene, double low, double high) {
  SkillCurve c;
  c.scene = scene;
  for (double s : CalibrationGrid()) c.winRate.push_back(low + (high - low) * (s - 0.3) / 0.7);
  return c;
}

TEST(Calibrate, FitsTheSkillThatMakesTheOutcomesLikeliest) {
  const std::vector<SkillCurve> curves = {Line("A", 0.1, 0.8), Line("B", 0.4, 0.95)};
  // At skill 0.65: A wins 45%, B 67.5%.
  const std::vector<ObservedLevel> observed = {{"A", 400, 180}, {"B", 400, 270}};
  EXPECT_NEAR(FitSkill(observed, curves), 0.65, 0.01);
  EXPECT_NEAR(FitSkill(observed, curves, "B"), 0.65, 0.01);
  EXPECT_NEAR(WinRateAt(curves[0], 0.65), 0.45, 1e-9);
  const Calibration cal = Calibrate(observed, curves);
  ASSERT_EQ(cal.levels.size(), 2u);
  EXPECT_EQ(cal.withinBand, 2);
  EXPECT_NEAR(cal.levels[1].predicted, 0.675, 0.01);
}

// Players whose skills spread from 0.45 to 0.85 against one skill: on
// levels whose win rate rises unlike the others' the band and the one skill
// part, and only the band is likelier than chance.
TEST(Calibrate, FitsThePopulationsBandAndTellsItFromOneSkill) {
  SkillCurve steep;  // won from skill 0.6 on, seldom below
  steep.scene = "Steep";
  for (double s : CalibrationGrid()) steep.winRate.push_back(s < 0.6 ? 0.05 : 0.95);
  const std::vector<SkillCurve> curves = {Line("A", 0.1, 0.9), steep, Line("C", 0.9, 0.3)};
  const auto playedBy = [&](double low, double high) {
    std::vector<ObservedLevel> observed;
    for (const SkillCurve& c : curves)
      observed.push_back(
          {c.scene, 2000, static_cast<int>(std::lround(2000 * BandWinRate(c, low, high)))});
    return observed;
  };
  const PopulationFit band = FitPopulation(playedBy(0.45, 0.85), curves);
  EXPECT_NEAR(band.low, 0.45, 0.03);
  EXPECT_NEAR(band.high, 0.85, 0.03);
  EXPECT_TRUE(band.spread) << band.gain;
  const PopulationFit one = FitPopulation(playedBy(0.7, 0.7), curves);
  EXPECT_NEAR(one.low, 0.7, 0.03);
  EXPECT_NEAR(one.high, 0.7, 0.03);
  EXPECT_FALSE(one.spread) << one.gain;
  EXPECT_NEAR(BandWinRate(curves[0], 0.3, 1.0), 0.5, 0.01);
}

// The goal bot's plays of six levels the skill moves (a level nearly everyone
// wins says little about how well they play), with `skill` (one or "LO:HI"),
// written as people's replays: nothing of the bot is left in them. Then the
// calibrations of them, one for each set of `more` options.
std::vector<std::string> CalibrateOnBotPlays(const std::string& skill, int plays,
                                             const std::vector<std::vector<std::string>>& more) {
  const fs::path dir =
      fs::temp_directory_path() / ("prickle_calibrate_" + std::to_string(getpid()));
  for (const char* scene : {"Level07", "Level08", "Level10", "Level11", "Level13", "Level15"}) {
    std::ostringstream out, err;
    EXPECT_EQ(
        RunSimulate({"simulate", "--content", PRICKLE_CONTENT_DIR, "--scene", scene, "--plays",
                     std::to_string(plays), "--bot", "goal", "--skill", skill, "--seed", "99",
                     "--save", dir.string(), "--which", "all", "--limit", std::to_string(plays)},
                    out, err),
        0)
        << err.str();
  }
  for (const auto& entry : fs::directory_iterator(dir)) {
    Replay r;
    std::string error;
    EXPECT_TRUE(ReadReplayFile(entry.path().string(), &r, &error)) << error;
    r.player = "person";
    r.hasRun = false;
    EXPECT_TRUE(WriteReplayFile(entry.path().string(), r, &error)) << error;
  }
  std::vector<std::string> reports;
  for (const std::vector<std::string>& options : more) {
    std::vector<std::string> args = {"calibrate",         "--plays", dir.string(), "--content",
                                     PRICKLE_CONTENT_DIR, "--sims",  "200"};
    args.insert(args.end(), options.begin(), options.end());
    std::ostringstream out, err;
    EXPECT_EQ(RunCalibrate(args, out, err), 0) << err.str();
    reports.push_back(out.str());
  }
  fs::remove_all(dir);
  return reports;
}

// Without people: the goal bot at a skill calibration is not told plays the
// levels; their replays must give that skill back, and the levels, each left
// out in turn, must mostly be predicted within their band.
TEST(Calibrate, RecoversAHiddenSkillAndPredictsALeftOutLevel) {
  const double hidden = 0.7;
  const std::vector<std::string> reports =
      CalibrateOnBotPlays(std::to_string(hidden), 150, {{}, {"--json"}});
  ASSERT_EQ(reports.size(), 2u);
  const std::string& report = reports[0];
  std::smatch m;
  ASSERT_TRUE(std::regex_search(report, m, std::regex("skill +([0-9.]+)"))) << report;
  const double skill = std::stod(m[1]);
  EXPECT_NEAR(skill, hidden, 0.05) << report;
  // Each level left out in turn, predicted from the others: most within their
  // band (a 95% band of 150 plays, and the fit's own error beside it).
  ASSERT_TRUE(
      std::regex_search(report, m, std::regex("mean error ([0-9.]+) points, ([0-9]+) of 6 levels")))
      << report;
  const int levelsWithin = std::stoi(m[2]);
  EXPECT_LE(std::stod(m[1]), 8.0) << report;
  EXPECT_GE(levelsWithin, 4) << report;
  EXPECT_NE(report.find("900 plays of people on 6 levels"), std::string::npos) << report;
  // Players of one skill are not taken for a spread of them.
  EXPECT_NE(report.find("population  no likelier than one skill"), std::string::npos) << report;

  // The JSON line says the same, each level's figures with it.
  const nlohmann::json j = nlohmann::json::parse(reports[1]);
  EXPECT_EQ(j.at("plays").get<int>(), 900);
  EXPECT_NEAR(j.at("skill").get<double>(), skill, 0.0005) << reports[1];
  EXPECT_FALSE(j.at("population").at("spread").get<bool>()) << reports[1];
  ASSERT_EQ(j.at("levels").size(), 6u);
  int within = 0;
  for (const nlohmann::json& level : j.at("levels")) {
    EXPECT_NEAR(level.at("error").get<double>(),
                level.at("predicted").get<double>() - level.at("observed").get<double>(), 1e-12);
    within += level.at("within_band").get<bool>() ? 1 : 0;
  }
  EXPECT_EQ(within, levelsWithin) << reports[1];
  EXPECT_EQ(within, j.at("levels_within_band").get<int>());
}

TEST(Calibrate, NamesWhatItCannotUse) {
  const fs::path dir =
      fs::temp_directory_path() / ("prickle_calibrate_bad_" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "broken.replay") << "prickle-replay 1\nscene Level01\n";
  std::ofstream(dir / "other.replay")
      << "prickle-replay 1\nscene Level01\ncontent 0000000000000000\nseed 1\nframe 0.0166666675\n"
         "player person\ninput in-frame\noutcome won none score 1 stars 1 moves 1 frames 1\n";
  std::ostringstream out, err;
  EXPECT_EQ(RunCalibrate({"calibrate", "--plays", dir.string(), "--content", PRICKLE_CONTENT_DIR},
                         out, err),
            1);
  fs::remove_all(dir);
  EXPECT_NE(err.str().find("broken.replay: the header has no 'content' line (left out)"),
            std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("1 replays of Level01 were made on other content: left out"),
            std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("no replay in "), std::string::npos) << err.str();
  std::ostringstream out2, err2;
  EXPECT_EQ(RunCalibrate({"calibrate"}, out2, err2), 2);
  EXPECT_NE(err2.str().find("calibrate needs --plays DIR"), std::string::npos) << err2.str();
}

}  // namespace
}  // namespace simulate
