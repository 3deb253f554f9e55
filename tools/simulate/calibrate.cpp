/*
 * Finds the skill at which the goal bot wins about as often as people did in their recorded plays,
 * and measures how well that skill predicts levels it was not fitted to. RunCalibrate drives it:
 * replays are tallied into plays and wins per level, the bot is simulated on those levels at every
 * grid skill, and each level's win rates become a curve. Calibrate then weighs curves against
 * tallies by log-likelihood. Curves carry no skills of their own: entry i of winRate belongs to
 * point i of CalibrationGrid, so whatever builds or reads a curve must use that grid. Tallies and
 * curves are matched by scene.
 */
#include "tools/simulate/calibrate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "tools/simulate/content_folder.h"
#include "tools/simulate/content_hash.h"
#include "tools/simulate/replay_file.h"
#include "tools/simulate/run_plays.h"
#include "tools/simulate/summary.h"

namespace simulate {

namespace {

namespace fs = std::filesystem;

// The simulated skills are 0.30 + i * 0.025 for i from 0 to 28, 29 in all. The band search stays
// within the same ends.
constexpr double kGridLow = 0.30, kGridHigh = 1.00, kGridStep = 0.025;
// The population's bands: centres and widths in half and whole grid steps;
// each band's win rate the mean of the curve at this many skills across it.
constexpr double kBandCentreStep = kGridStep / 2, kBandWidthStep = kGridStep;
// Being odd, it puts the middle sample on the band's centre: sample 20 lies at 20.5 / 41 = 0.5 of
// the width.
constexpr int kBandSamples = 41;
// Half the 95% point of a chi-square of one degree: a band likelier than one
// skill by less than this is what chance gives.
constexpr double kSpreadGain = 1.92;

const char* const kUsage =
    "usage: calibrate --plays DIR [--content DIR] [--extra DIR]... [--sims N] [--seed S]\n"
    "                 [--jobs J] [--json]\n"
    "  (DIR holds the replays of people's plays, as the game writes them; --sims is the\n"
    "   goal bot's plays per level and skill, 400 by default; --json prints one JSON line)\n";

// Log-likelihood of a level's wins and losses if each play were won with chance `rate`. The
// binomial coefficient is left out because it does not depend on the rate and cancels when skills
// are compared. For 3 wins in 4 plays, a rate of 0.75 gives about -2.25 and 0.5 about -2.77, so
// 0.75 fits better.
double Binomial(const ObservedLevel& o, double rate) {
  // A simulated rate of 0 or 1 is only as sure as the plays behind it.
  const double w = std::clamp(rate, 0.001, 0.999);
  // Unclamped, a rate of 0 with 0 wins would give 0 times minus infinity, a NaN that would spoil
  // every sum and comparison built on it.
  return o.wins * std::log(w) + (o.plays - o.wins) * std::log(1 - w);
}

// Treats the levels as independent and adds their log-likelihoods, each at its mean win rate over
// the band. A level without a curve adds nothing.
double BandLogLikelihood(const std::vector<ObservedLevel>& observed,
                         const std::vector<SkillCurve>& curves, double low, double high) {
  double sum = 0;
  for (const ObservedLevel& o : observed)
    for (const SkillCurve& c : curves)
      if (c.scene == o.scene) sum += Binomial(o, BandWinRate(c, low, high));
  return sum;
}

// The same sum for one grid skill, read straight from the curves without interpolation. The level
// named by leaveOut is passed over, so its plays cannot sway the fit it is then tested against.
double LogLikelihood(const std::vector<ObservedLevel>& observed,
                     const std::vector<SkillCurve>& curves, const std::string& leaveOut,
                     size_t skillIndex) {
  double sum = 0;
  for (const ObservedLevel& o : observed) {
    if (o.scene == leaveOut) continue;
    for (const SkillCurve& c : curves) {
      if (c.scene == o.scene) sum += Binomial(o, c.winRate[skillIndex]);
    }
  }
  return sum;
}

struct Options {
  std::string playsDir, contentDir;
  std::vector<std::string> extraDirs;
  int sims = 400;
  unsigned long long seed = 1;
  // Stays 0 unless --jobs is given, which accepts 1 or more; RunCalibrate takes 0 as a request for
  // DefaultJobs.
  int jobs = 0;
  bool json = false;
};

// Returning false with an empty error means help was asked for, and false with a message means a
// mistake. RunCalibrate tells them apart by that alone, so a new failure path must set the
// message.
bool ParseCalibrateOptions(const std::vector<std::string>& args, Options* o, std::string* error) {
  for (size_t i = args.empty() || args[0] != "calibrate" ? 0 : 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      error->clear();  // asked for: the usage, not a mistake
      return false;
    }
    if (a == "--json") {
      o->json = true;
      continue;
    }
    // Options from here on take the next argument as their value, so a flag without one has to be
    // handled above.
    if (i + 1 >= args.size()) {
      *error = a + " needs a value";
      return false;
    }
    const std::string& v = args[++i];
    char* end = nullptr;
    const unsigned long long n = std::strtoull(v.c_str(), &end, 10);
    // strtoull accepts a minus sign and wraps the number round, hence the test for it. The end
    // test turns away "40x", and the empty test a value with no digits that would read as 0.
    // Folder options ignore the result.
    const bool whole = !v.empty() && v[0] != '-' && *end == '\0';
    if (a == "--plays") {
      o->playsDir = v;
    } else if (a == "--content") {
      o->contentDir = v;
    } else if (a == "--extra") {
      o->extraDirs.push_back(v);
    } else if (a == "--sims" && whole && n >= 20 && n <= 100000) {
      o->sims = static_cast<int>(n);
    } else if (a == "--seed" && whole) {
      o->seed = n;
    } else if (a == "--jobs" && whole && n >= 1 && n <= 4096) {
      o->jobs = static_cast<int>(n);
    } else if (a == "--sims" || a == "--seed" || a == "--jobs") {
      *error = a + " wants a whole number" + (a == "--sims" ? " from 20 to 100000" : "") +
               ", not '" + v + "'";
      return false;
    } else {
      *error = "unknown option '" + a + "'";
      return false;
    }
  }
  if (o->playsDir.empty()) {
    *error = "calibrate needs --plays DIR, the folder of people's replays";
    return false;
  }
  // The same folder the other commands read: --content, else ./content.
  return FindContentFolder(o->contentDir, &o->contentDir, error);
}

// Every replay in the folder (and below it), by level; a replay made on
// other content than the level's now is left out and counted.
bool ReadObserved(const Options& o, std::vector<ObservedLevel>* observed, std::ostream& err) {
  std::error_code ec;
  if (!fs::is_directory(o.playsDir, ec)) {
    err << "calibrate: " << o.playsDir << " is not a folder of replays\n";
    return false;
  }
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(o.playsDir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".replay")
      files.push_back(entry.path().string());
  // Directory iteration has no set order; sorting keeps the messages about unreadable replays in
  // the same order from run to run.
  std::sort(files.begin(), files.end());
  std::map<std::string, ObservedLevel> byScene;
  std::map<std::string, std::string> hashes;
  std::map<std::string, int> otherContent;
  for (const std::string& file : files) {
    Replay r;
    std::string error;
    if (!ReadReplayFile(file, &r, &error)) {
      err << "calibrate: " << error << " (left out)\n";
      continue;
    }
    // Hashed once per scene, then reused for the scene's other replays.
    if (!hashes.count(r.scene)) hashes[r.scene] = ContentHash(o.contentDir, o.extraDirs, r.scene);
    if (hashes[r.scene] != r.contentHash) {
      ++otherContent[r.scene];
      continue;
    }
    // A play without an outcome must not reach the tally, where it would pass for a loss.
    if (!r.decided) continue;
    ObservedLevel& level = byScene[r.scene];
    level.scene = r.scene;
    ++level.plays;
    level.wins += r.won ? 1 : 0;
  }
  for (const auto& [scene, count] : otherContent)
    err << "calibrate: " << count << " replays of " << scene
        << " were made on other content: left out\n";
  // The map hands over one entry per scene, in name order and with at least one play each. Tasks,
  // curves and report rows all keep this order.
  for (auto& [scene, level] : byScene) observed->push_back(level);
  if (observed->empty()) {
    err << "calibrate: no replay in " << o.playsDir << " to calibrate from\n";
    return false;
  }
  return true;
}

std::string Percent(double v) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f%%", 100 * v);
  return text;
}

std::string CalibrationText(const Calibration& cal, int plays, const Options& o) {
  std::string text;
  char line[256];
  std::snprintf(line, sizeof line,
                "calibrate: %d plays of people on %zu levels in %s; the goal bot %d plays per "
                "level and skill\n",
                plays, cal.levels.size(), o.playsDir.c_str(), o.sims);
  text += line;
  std::snprintf(line, sizeof line,
                "skill       %.3f (the goal bot's --skill that plays most like them)\n", cal.skill);
  text += line;
  const PopulationFit& p = cal.population;
  if (p.spread)
    std::snprintf(line, sizeof line,
                  "population  skills %.3f to %.3f (--skill %.3f:%.3f), likelier than one skill "
                  "(log-likelihood +%.1f)\n",
                  p.low, p.high, p.low, p.high, p.gain);
  else
    std::snprintf(line, sizeof line,
                  "population  no likelier than one skill (the likeliest band, %.3f to %.3f, "
                  "gains %.1f in log-likelihood, less than chance gives)\n",
                  p.low, p.high, p.gain);
  text += line;
  std::snprintf(line, sizeof line, "%-9s %6s  %-8s %-15s %-10s %-7s %s\n", "level", "plays",
                "observed", "[95% band]", "predicted", "error", "skill without it");
  text += line;
  // The error is predicted minus observed, in points: +5.0 means the bot is expected to win five
  // points more often than people did.
  for (const LevelPrediction& l : cal.levels) {
    std::snprintf(line, sizeof line, "%-9s %6d  %-8s [%5.1f, %5.1f]  %-10s %+6.1f  %.3f%s\n",
                  l.observed.scene.c_str(), l.observed.plays, Percent(l.observedRate).c_str(),
                  100 * l.observedBand[0], 100 * l.observedBand[1], Percent(l.predicted).c_str(),
                  100 * (l.predicted - l.observedRate), l.skillWithoutIt,
                  l.withinBand ? "" : "  outside the band");
    text += line;
  }
  std::snprintf(line, sizeof line,
                "predicted with each level left out: mean error %.1f points, %d of %zu levels "
                "within their band\n",
                100 * cal.meanAbsoluteError, cal.withinBand, cal.levels.size());
  return text + line;
}

// Rates and errors stay fractions here, where the text report multiplies them by 100. An
// ordered_json keeps its keys in the order they are added.
nlohmann::ordered_json CalibrationJson(const Calibration& cal, int plays, int sims) {
  nlohmann::ordered_json j;
  j["plays"] = plays;
  j["sims"] = sims;
  j["skill"] = cal.skill;
  j["population"] = {{"skill_low", cal.population.low},
                     {"skill_high", cal.population.high},
                     {"log_likelihood_gain", cal.population.gain},
                     {"spread", cal.population.spread}};
  // Made an array outright, so that a calibration without levels prints [] and not null.
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (const LevelPrediction& l : cal.levels) {
    nlohmann::ordered_json level;
    level["scene"] = l.observed.scene;
    level["plays"] = l.observed.plays;
    level["wins"] = l.observed.wins;
    level["observed"] = l.observedRate;
    level["observed_ci95"] = l.observedBand;
    level["predicted"] = l.predicted;
    level["error"] = l.predicted - l.observedRate;
    level["skill_without_it"] = l.skillWithoutIt;
    level["within_band"] = l.withinBand;
    levels.push_back(std::move(level));
  }
  j["levels"] = std::move(levels);
  j["mean_absolute_error"] = cal.meanAbsoluteError;
  j["levels_within_band"] = cal.withinBand;
  return j;
}

}  // namespace

std::vector<double> CalibrationGrid() {
  std::vector<double> grid;
  // Each point is computed from i, so rounding does not build up from step to step, and the 1e-9
  // keeps 1.00 in the grid if the sum lands a hair above it.
  for (int i = 0; kGridLow + i * kGridStep <= kGridHigh + 1e-9; ++i)
    grid.push_back(kGridLow + i * kGridStep);
  return grid;
}

// Interpolates linearly between grid points and holds the end values beyond them. The curve needs
// a rate for every grid point. For skill 0.81, `at` is 20.4, so the result is 0.6 of the rate at
// 0.80 plus 0.4 of the rate at 0.825.
double WinRateAt(const SkillCurve& curve, double skill) {
  static const std::vector<double> grid = CalibrationGrid();  // asked for many times a fit
  if (skill <= grid.front()) return curve.winRate.front();
  if (skill >= grid.back()) return curve.winRate.back();
  const double at = (skill - kGridLow) / kGridStep;
  const size_t i = static_cast<size_t>(at);
  const double f = at - static_cast<double>(i);
  return curve.winRate[i] * (1 - f) + curve.winRate[i + 1] * f;
}

// Takes the likeliest grid skill, then refines it to a fraction of a step from the values on
// either side.
double FitSkill(const std::vector<ObservedLevel>& observed, const std::vector<SkillCurve>& curves,
                const std::string& leaveOut) {
  const std::vector<double> grid = CalibrationGrid();
  std::vector<double> ll;
  for (size_t i = 0; i < grid.size(); ++i)
    ll.push_back(LogLikelihood(observed, curves, leaveOut, i));
  // The first of equal maxima wins, so ties go to the lower skill. If no level contributes, all
  // sums are 0 and the answer is 0.30.
  const size_t best = static_cast<size_t>(std::max_element(ll.begin(), ll.end()) - ll.begin());
  // A point at either end has only one neighbour, too few for a parabola.
  if (best == 0 || best + 1 == grid.size()) return grid[best];
  // The peak of the parabola through the best point and its neighbours.
  const double a = ll[best - 1], b = ll[best], c = ll[best + 1];
  // Below 0 when the three points curve downwards. With a = -12, b = -10 and c = -11 the bend is
  // -3 and the shift 0.5 * -1 / -3, about 0.17 of a step towards c, the better neighbour. Three
  // equal values bend by 0, and the shift then stays 0 instead of dividing by it.
  const double bend = a - 2 * b + c;
  const double shift = bend < 0 ? 0.5 * (a - c) / bend : 0;
  return grid[best] + std::clamp(shift, -0.5, 0.5) * kGridStep;
}

// Stands for players whose skills are spread evenly from low to high. Samples sit at the middles
// of equal slices, so neither end is sampled itself; a band of no width is just one skill.
double BandWinRate(const SkillCurve& curve, double low, double high) {
  if (high <= low) return WinRateAt(curve, low);
  double sum = 0;
  for (int i = 0; i < kBandSamples; ++i)
    sum += WinRateAt(curve, low + (high - low) * (i + 0.5) / kBandSamples);
  return sum / kBandSamples;
}

// Tries every band of the grid's range by brute force and keeps the likeliest. Width 0 covers the
// single skills, which gives the baseline that the gain is measured from.
PopulationFit FitPopulation(const std::vector<ObservedLevel>& observed,
                            const std::vector<SkillCurve>& curves) {
  PopulationFit best;
  double bestLikelihood = -INFINITY, oneSkill = -INFINITY;
  const int widths = static_cast<int>(std::lround((kGridHigh - kGridLow) / kBandWidthStep));
  const int centres = static_cast<int>(std::lround((kGridHigh - kGridLow) / kBandCentreStep));
  // Narrow bands first: a wider one takes their place only when likelier.
  for (int w = 0; w <= widths; ++w) {
    // With w = 4 the half width is 0.05, so a centre of 0.60 gives the band 0.55 to 0.65. Centres
    // move by half a grid step so that bands an odd number of steps wide can also have their edges
    // on grid points.
    const double half = w * kBandWidthStep / 2;
    for (int c = 0; c <= centres; ++c) {
      const double centre = kGridLow + c * kBandCentreStep;
      const double low = centre - half, high = centre + half;
      // Bands reaching past the grid are dropped, not cut short, so at full width only the centre
      // 0.65 is left. The tolerance saves bands that touch an end from rounding.
      if (low < kGridLow - 1e-9 || high > kGridHigh + 1e-9) continue;
      const double ll = BandLogLikelihood(observed, curves, low, high);
      if (w == 0) oneSkill = std::max(oneSkill, ll);
      // The margin stops rounding noise from letting a wider band replace an equally likely
      // narrower one.
      if (ll > bestLikelihood + 1e-9) {
        bestLikelihood = ll;
        best.low = low;
        best.high = high;
      }
    }
  }
  best.gain = bestLikelihood - oneSkill;
  // low and high are filled in even when this is false; the report then shows the band as no
  // better than chance.
  best.spread = best.gain > kSpreadGain;
  return best;
}

// Fits the skill and the band to all levels, then tests the method by predicting each level from a
// skill fitted to the others only.
Calibration Calibrate(const std::vector<ObservedLevel>& observed,
                      const std::vector<SkillCurve>& curves) {
  Calibration cal;
  cal.skill = FitSkill(observed, curves);
  cal.population = FitPopulation(observed, curves);
  for (const ObservedLevel& o : observed) {
    const SkillCurve* curve = nullptr;
    for (const SkillCurve& c : curves)
      if (c.scene == o.scene) curve = &c;
    // Without a curve there is nothing to predict from, and without plays the observed rate would
    // divide by zero.
    if (!curve || o.plays == 0) continue;
    LevelPrediction p;
    p.observed = o;
    p.observedRate = double(o.wins) / o.plays;
    p.observedBand = WilsonInterval(o.wins, o.plays);
    // With one level alone nothing is left to fit the skill to.
    p.skillWithoutIt = observed.size() > 1 ? FitSkill(observed, curves, o.scene) : cal.skill;
    p.predicted = WinRateAt(*curve, p.skillWithoutIt);
    p.withinBand = p.predicted >= p.observedBand[0] && p.predicted <= p.observedBand[1];
    // Holds a running sum until the loop ends, then is divided by the levels actually predicted,
    // not by all those observed.
    cal.meanAbsoluteError += std::fabs(p.predicted - p.observedRate);
    cal.withinBand += p.withinBand ? 1 : 0;
    cal.levels.push_back(p);
  }
  if (!cal.levels.empty()) cal.meanAbsoluteError /= double(cal.levels.size());
  return cal;
}

// Returns 0 on success or when help is asked for, 2 for bad arguments, and 1 when there are no
// usable replays or the simulation fails.
int RunCalibrate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o;
  std::string error;
  if (!ParseCalibrateOptions(args, &o, &error)) {
    if (error.empty()) {
      out << kUsage;
      return 0;
    }
    err << "calibrate: " << error << "\n" << kUsage;
    return 2;
  }
  std::vector<ObservedLevel> observed;
  if (!ReadObserved(o, &observed, err)) return 1;
  const std::vector<double> grid = CalibrationGrid();
  // Filled level by level with the grid's skills in order inside each; the curves below find their
  // results by that position.
  std::vector<PlayTask> tasks;
  for (const ObservedLevel& level : observed)
    for (double skill : grid) {
      PlayTask t;
      t.setup.contentDir = o.contentDir;
      t.setup.extraContentDirs = o.extraDirs;
      t.setup.scene = level.scene;
      t.setup.bot.kind = BotKind::Goal;
      t.setup.bot.skill = skill;
      t.plays = o.sims;
      t.seed = o.seed;  // the same seeds at every skill: the curve is smooth
      tasks.push_back(t);
    }
  std::vector<std::vector<PlayResult>> results;
  if (!RunTasks(tasks, o.jobs > 0 ? o.jobs : DefaultJobs(), &results, &error)) {
    err << error;
    return 1;
  }
  std::vector<SkillCurve> curves;
  for (size_t l = 0; l < observed.size(); ++l) {
    SkillCurve c;
    c.scene = observed[l].scene;
    for (size_t s = 0; s < grid.size(); ++s) {
      int wins = 0;
      // Level l at skill s is task l * 29 + s: the third level (l = 2) at skill 0.80 (s = 20) is
      // task 78.
      for (const PlayResult& r : results[l * grid.size() + s]) wins += r.won ? 1 : 0;
      c.winRate.push_back(double(wins) / o.sims);
    }
    curves.push_back(c);
  }
  const Calibration cal = Calibrate(observed, curves);
  int plays = 0;
  for (const ObservedLevel& level : observed) plays += level.plays;
  if (o.json)
    out << CalibrationJson(cal, plays, o.sims).dump() << "\n";
  else
    out << CalibrationText(cal, plays, o);
  return 0;
}

}  // namespace simulate
