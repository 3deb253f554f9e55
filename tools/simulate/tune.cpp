#include "tools/simulate/tune.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <sstream>

#include "tools/simulate/run_plays.h"
#include "tools/simulate/summary.h"

namespace simulate {

namespace {

// The searched range of each kind of limit, and its step.
struct Knob {
  const char* field;
  int lo, hi, step;
};

Knob KnobOf(const LevelNumbers& n) {
  // Whole seconds: a step of five jumps past targets (35 s won 66%, 33 s 60%).
  if (n.kind == LevelNumbers::Kind::Timer) return {"timeInSeconds", 10, 900, 1};
  return {"numMoves", 1, 200, 1};
}

const char* KindName(LevelNumbers::Kind kind) {
  switch (kind) {
    case LevelNumbers::Kind::Obstacles:
      return "obstacles";
    case LevelNumbers::Kind::Timer:
      return "timer";
    case LevelNumbers::Kind::Moves:
      break;
  }
  return "moves";
}

class Search {
public:
  Search(const Options& o, PlaySetup setup, const LevelNumbers& numbers)
      : o_(o), setup_(std::move(setup)), timer_(numbers.kind == LevelNumbers::Kind::Timer) {}

  // The plays of the level with its limit set to `limit` (cached: every
  // try plays the same seeds, so neighbouring limits compare fairly).
  bool Run(int limit, const LevelOverrides& stars, std::vector<PlayResult>* plays,
           std::string* error) {
    PlaySetup setup = setup_;
    setup.overrides = stars;
    (timer_ ? setup.overrides.seconds : setup.overrides.moves) = limit;
    return RunPlays(setup, o_.plays, o_.seed, o_.jobs > 0 ? o_.jobs : DefaultJobs(), plays, error);
  }

  bool WinRate(int limit, double* rate, std::string* error) {
    if (auto it = rates_.find(limit); it != rates_.end()) {
      *rate = it->second;
      return true;
    }
    std::vector<PlayResult> plays;
    if (!Run(limit, {}, &plays, error)) return false;
    int wins = 0;
    for (const PlayResult& r : plays) wins += r.won ? 1 : 0;
    *rate = rates_[limit] = static_cast<double>(wins) / std::max<size_t>(1, plays.size());
    return true;
  }

  // Every limit tried, in order, with its win rate: "7: 40.3%, 8: 52.0%".
  std::string Tried() const {
    std::string text;
    char one[64];
    for (const auto& [limit, rate] : rates_) {
      std::snprintf(one, sizeof one, "%s%d: %.1f%%", text.empty() ? "" : ", ", limit, 100 * rate);
      text += one;
    }
    return text;
  }

private:
  const Options& o_;
  PlaySetup setup_;
  bool timer_;
  std::map<int, double> rates_;
};

// The win rate grows with the limit: the smallest limit that reaches the
// target, or the one below it when that comes nearer.
bool FindLimit(Search& search, const Knob& knob, double target, int* best, std::string* error) {
  int lo = knob.lo, hi = knob.lo;
  double rate = 0;
  // Widen until the target is reached (or the range ends).
  for (int span = knob.step * 8;; span *= 2) {
    hi = std::min(knob.hi, knob.lo + span);
    if (!search.WinRate(hi, &rate, error)) return false;
    if (rate >= target || hi == knob.hi) break;
    lo = hi;
  }
  while (hi - lo > knob.step) {
    const int mid = lo + (hi - lo) / (2 * knob.step) * knob.step;
    if (!search.WinRate(mid, &rate, error)) return false;
    (rate >= target ? hi : lo) = mid;
  }
  double atHi = 0, atLo = 0;
  if (!search.WinRate(hi, &atHi, error) || !search.WinRate(lo, &atLo, error)) return false;
  *best = std::abs(atLo - target) < std::abs(atHi - target) ? lo : hi;
  return true;
}

int RoundScore(double score) {
  const int step = score >= 5000 ? 100 : 10;
  return static_cast<int>(std::lround(score / step)) * step;
}

// Thresholds that give the asked shares of the wins two and three stars.
void StarThresholds(const std::vector<PlayResult>& plays, const Options& o, const LevelNumbers& n,
                    LevelOverrides* stars) {
  std::vector<double> won;
  for (const PlayResult& r : plays)
    if (r.won) won.push_back(r.score);
  if (won.empty()) return;
  // A win should earn a star: when some wins score below the first star
  // (an obstacle level won in few moves), the first star comes down to them.
  const double lowest = *std::min_element(won.begin(), won.end());
  int one = n.score1Star;
  if (lowest < n.score1Star) {
    one = std::max(0, static_cast<int>(lowest) / 10 * 10);
    stars->score1Star = one;
  }
  int two = RoundScore(Percentile(won, 1 - o.twoStarShare));
  int three = RoundScore(Percentile(won, 1 - o.threeStarShare));
  two = std::max(two, one + 10);
  three = std::max(three, two + 10);
  stars->score2Star = two;
  stars->score3Star = three;
}

std::string ReadFile(const std::string& path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  *ok = static_cast<bool>(in);
  return s.str();
}

bool WriteNumbers(const Options& o, const LevelNumbers& n,
                  const std::vector<std::pair<std::string, int>>& numbers, std::ostream& out,
                  std::ostream& err) {
  std::string path = o.contentDir + "/" + n.file;
  bool ok = false;
  std::string text = ReadFile(path, &ok);
  for (size_t i = 0; !ok && i < o.extraContentDirs.size(); ++i)
    text = ReadFile(path = o.extraContentDirs[i] + "/" + n.file, &ok);
  std::string error;
  if (!ok) {
    err << "tune: cannot read " << o.contentDir << "/" << n.file << "\n";
    return false;
  }
  if (!SetNumbers(&text, numbers, &error)) {
    err << "tune: " << path << ": " << error << "; nothing written\n";
    return false;
  }
  // A new file renamed over the old: a tool killed half-way leaves the old
  // scene file whole, never a cut one.
  const std::string temporary = path + ".tune-" + std::to_string(::getpid());
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file.flush()) {
      err << "tune: cannot write " << temporary << "; " << path << " is unchanged\n";
      file.close();
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    err << "tune: cannot put the new " << path << " in place of the old; it is unchanged\n";
    std::remove(temporary.c_str());
    return false;
  }
  out << "  written to " << path << "\n";
  return true;
}

// What to change when no value of the level's limit comes near the target.
const char* AdviceFor(LevelNumbers::Kind kind) {
  // An obstacle level has no score to reach: only its board can change.
  return kind == LevelNumbers::Kind::Obstacles
             ? "change the board: more or fewer obstacles, or ones that take fewer hits"
             : "change the target score or the board";
}

}  // namespace

bool SetNumbers(std::string* text, const std::vector<std::pair<std::string, int>>& numbers,
                std::string* error) {
  for (const auto& [name, value] : numbers) {
    const std::regex number("\"" + name + "\"\\s*:\\s*(-?[0-9]+)");
    auto it = std::sregex_iterator(text->begin(), text->end(), number);
    const std::sregex_iterator end;
    if (it == end) {
      *error = "no number \"" + name + "\" to change";
      return false;
    }
    const std::smatch found = *it;
    if (++it != end) {
      *error = "\"" + name + "\" is set more than once; change it by hand";
      return false;
    }
    const size_t at = static_cast<size_t>(found.position(1));
    text->replace(at, static_cast<size_t>(found.length(1)), std::to_string(value));
  }
  return true;
}

int Tune(const Options& o, std::ostream& out, std::ostream& err) {
  PlaySetup setup;
  setup.contentDir = o.contentDir;
  setup.extraContentDirs = o.extraContentDirs;
  setup.scene = o.scene;
  setup.frameSeconds = o.frameSeconds;
  setup.bot = SettingsFor(o, o.bots[0]);
  LevelNumbers n;
  std::string error;
  if (!ReadLevelNumbers(setup, &n, &error)) {
    err << error;
    return 1;
  }
  const Knob knob = KnobOf(n);
  Search search(o, setup, n);
  int limit = n.limit;
  if (!FindLimit(search, knob, o.winRate, &limit, &error)) {
    err << error;
    return 1;
  }
  std::vector<PlayResult> plays;
  LevelOverrides stars;
  if (!search.Run(limit, stars, &plays, &error)) {
    err << error;
    return 1;
  }
  StarThresholds(plays, o, n, &stars);
  if (!search.Run(limit, stars, &plays, &error)) {
    err << error;
    return 1;
  }
  Summary s = Summarize(o.scene, BotName(o.bots[0]), o.seed, plays, 0);
  s.skill = SkillOf(setup.bot);
  s.paceSeconds = PaceOf(setup.bot, s.timerLevel);
  char line[256];
  std::snprintf(line, sizeof line,
                "%s (%s level, bot %s, %d plays, seed %llu): target win rate %.0f%%\n",
                o.scene.c_str(), KindName(n.kind), s.bot.c_str(), s.plays,
                static_cast<unsigned long long>(o.seed), 100 * o.winRate);
  out << line;
  out << "  tried       " << knob.field << " " << search.Tried() << "\n";
  // Every number that --write would change, each with its old value.
  std::vector<std::pair<std::string, int>> numbers;
  auto change = [&](const char* field, int before, int after, const char* why) {
    if (after < 0 || after == before) return;
    numbers.push_back({field, after});
    out << "    " << field << "  " << before << " -> " << after << why << "\n";
  };
  out << "  " << (o.write ? "changes" : "would change") << ":\n";
  change(knob.field, n.limit, limit, "");
  change("score1Star", n.score1Star, stars.score1Star,
         " (some wins scored below it, and every win should earn a star)");
  change("score2Star", n.score2Star, stars.score2Star, "");
  change("score3Star", n.score3Star, stars.score3Star, "");
  if (numbers.empty()) out << "    nothing: the level's numbers are already these\n";
  const bool within = std::abs(s.winRate - o.winRate) <= o.tolerance;
  std::snprintf(line, sizeof line,
                "  simulated   win %.1f%% [%.1f, %.1f], %s the target's %.0f%% +- %.0f%%\n",
                100 * s.winRate, 100 * s.winRateCi95[0], 100 * s.winRateCi95[1],
                within ? "within" : "OUTSIDE", 100 * o.winRate, 100 * o.tolerance);
  out << line;
  const int wins = std::max(1, s.wins);
  std::snprintf(line, sizeof line,
                "  stars       of the wins: 0: %.0f%%  1: %.0f%%  2: %.0f%%  3: %.0f%% (asked: 2+ "
                "%.0f%%, 3 %.0f%%)\n",
                100.0 * s.stars[0] / wins, 100.0 * s.stars[1] / wins, 100.0 * s.stars[2] / wins,
                100.0 * s.stars[3] / wins, 100 * o.twoStarShare, 100 * o.threeStarShare);
  out << line;
  if (!within)
    out << "  the nearest " << knob.field << " values step past the target: " << AdviceFor(n.kind)
        << " instead\n";
  if (o.write && !numbers.empty() && !WriteNumbers(o, n, numbers, out, err)) return 1;
  if (!o.write && !numbers.empty())
    out << "  (nothing written: add --write to put these into " << n.file << ")\n";
  return 0;
}

}  // namespace simulate
