#include "tools/simulate/calibrate.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

// Without people: the goal bot at a skill calibration is not told plays the
// levels; their replays (written as a person's) must give that skill back,
// and the levels, each left out in turn, must mostly be predicted within
// their band.
TEST(Calibrate, RecoversAHiddenSkillAndPredictsALeftOutLevel) {
  const fs::path dir =
      fs::temp_directory_path() / ("prickle_calibrate_" + std::to_string(getpid()));
  const double hidden = 0.7;
  // Levels whose win rate the skill moves (a level nearly everyone wins says
  // little about how well they play).
  for (const char* scene : {"Level07", "Level08", "Level10", "Level11", "Level13", "Level15"}) {
    std::ostringstream out, err;
    ASSERT_EQ(
        RunSimulate({"simulate", "--content", PRICKLE_CONTENT_DIR, "--scene", scene, "--plays",
                     "150", "--bot", "goal", "--skill", std::to_string(hidden), "--seed", "99",
                     "--save", dir.string(), "--which", "all", "--limit", "150"},
                    out, err),
        0)
        << err.str();
  }
  // Nothing of the bot is left in them: they read as people's plays.
  for (const auto& entry : fs::directory_iterator(dir)) {
    Replay r;
    std::string error;
    ASSERT_TRUE(ReadReplayFile(entry.path().string(), &r, &error)) << error;
    r.player = "person";
    r.hasRun = false;
    ASSERT_TRUE(WriteReplayFile(entry.path().string(), r, &error)) << error;
  }
  std::ostringstream out, err;
  ASSERT_EQ(RunCalibrate({"calibrate", "--plays", dir.string(), "--content", PRICKLE_CONTENT_DIR,
                          "--sims", "200"},
                         out, err),
            0)
      << err.str();
  fs::remove_all(dir);
  const std::string report = out.str();
  std::smatch m;
  ASSERT_TRUE(std::regex_search(report, m, std::regex("skill +([0-9.]+)"))) << report;
  EXPECT_NEAR(std::stod(m[1]), hidden, 0.05) << report;
  // Each level left out in turn, predicted from the others: most within their
  // band (a 95% band of 150 plays, and the fit's own error beside it).
  ASSERT_TRUE(
      std::regex_search(report, m, std::regex("mean error ([0-9.]+) points, ([0-9]+) of 6 levels")))
      << report;
  EXPECT_LE(std::stod(m[1]), 8.0) << report;
  EXPECT_GE(std::stoi(m[2]), 4) << report;
  EXPECT_NE(report.find("900 plays of people on 6 levels"), std::string::npos) << report;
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
