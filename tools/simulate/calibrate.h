#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace simulate {

// What people did on one level: their plays' outcomes, as their replays say.
struct ObservedLevel {
  std::string scene;
  int plays = 0;  // decided plays
  int wins = 0;
};

// The goal bot's win rate on one level at each skill of a grid.
struct SkillCurve {
  std::string scene;
  std::vector<double> winRate;  // one per skill of CalibrationGrid()
};

// The skills calibration tries: 0.30 to 1.00 in steps of 0.025.
std::vector<double> CalibrationGrid();

// The skill under which the observed outcomes are likeliest (between grid
// points where the likelihood's peak lies between them), over the levels of
// `curves` that `observed` has, leaving out `leaveOut` ("" for none).
double FitSkill(const std::vector<ObservedLevel>& observed, const std::vector<SkillCurve>& curves,
                const std::string& leaveOut = "");

// A curve's win rate at any skill, between its grid points.
double WinRateAt(const SkillCurve& curve, double skill);

// The win rate of players whose skills spread evenly from `low` to `high`
// (simulate's --skill LO:HI): the mean of the curve over the band.
double BandWinRate(const SkillCurve& curve, double low, double high);

// The population's band of skills under which the observed outcomes are
// likeliest, over the skill grid's range.
struct PopulationFit {
  double low = 0, high = 0;  // low == high: one skill
  // Its log-likelihood above that of the likeliest single skill, and whether
  // that is more than chance gives (a likelihood-ratio test at 95%): without
  // it the plays do not tell a spread of players from one skill.
  double gain = 0;
  bool spread = false;
};
PopulationFit FitPopulation(const std::vector<ObservedLevel>& observed,
                            const std::vector<SkillCurve>& curves);

// One level's line of the calibration: the win rate predicted for it by the
// skill fitted to the other levels, against what people did.
struct LevelPrediction {
  ObservedLevel observed;
  double observedRate = 0;
  std::array<double, 2> observedBand{0, 1};  // 95% Wilson band
  double skillWithoutIt = 0;
  double predicted = 0;
  bool withinBand = false;
};
struct Calibration {
  double skill = 0;  // fitted to every level
  PopulationFit population;
  std::vector<LevelPrediction> levels;
  double meanAbsoluteError = 0;
  int withinBand = 0;
};
Calibration Calibrate(const std::vector<ObservedLevel>& observed,
                      const std::vector<SkillCurve>& curves);

// `prickle-sim calibrate --plays DIR [--content DIR] [--extra DIR]...
// [--sims N] [--seed S] [--jobs J] [--json]`: reads the replays of people's
// plays in DIR, simulates the goal bot on their levels over the skill grid
// and prints the fitted skill, the population's band of skills and, per
// level, the predicted and observed win rate (leave-one-level-out), as text
// or as one JSON line. Exit code 2 for bad options, 1 when nothing could be
// calibrated.
int RunCalibrate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace simulate
