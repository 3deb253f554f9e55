/*
 * Condenses a list of plays into one set of statistics and renders it as a report of several
 * lines, a table row or JSON. Summarize counts and adds up in one pass, then divides and takes
 * quantiles; the formatters only read the finished values. Skill, pace, frame time, content hash
 * and players cannot be had from the plays, so the caller fills them in between. A separate pair
 * of functions turns a single play into an array of fourteen values and back; position is the only
 * key, so the two must change together.
 */
#include "tools/simulate/summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/simulate/options.h"

namespace simulate {

// Stays informative at the extremes, where the plain normal interval shrinks to nothing: 10 wins
// in 10 plays give about 0.72 to 1. With no plays the answer is the whole range, 0 to 1.
std::array<double, 2> WilsonInterval(int k, int n) {
  if (n <= 0) return {0, 1};
  const double z = 1.959963984540054;
  const double p = static_cast<double>(k) / n;
  const double z2n = z * z / n;
  const double centre = (p + z2n / 2) / (1 + z2n);
  const double half = z * std::sqrt(p * (1 - p) / n + z2n / (4.0 * n)) / (1 + z2n);
  // At 0 or n successes one bound is exact in theory; keep rounding off it.
  const double lo = k == 0 ? 0.0 : std::max(0.0, centre - half);
  const double hi = k == n ? 1.0 : std::min(1.0, centre + half);
  return {lo, hi};
}

// Takes the list by value because it sorts it; the caller's order is untouched. q must lie in
// 0..1, or the index leaves the list.
double Percentile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // For 10, 20, 30, 40 and q = 0.9 the position is 2.7, so the result lies 0.7 of the way from 30
  // to 40: 37.
  const double pos = q * static_cast<double>(values.size() - 1);
  const size_t lo = static_cast<size_t>(std::floor(pos));
  // At q = 1 or with a single value `lo` is already the last index, and the cap keeps `hi` from
  // running past the end.
  const size_t hi = std::min(values.size() - 1, lo + 1);
  return values[lo] + (values[hi] - values[lo]) * (pos - static_cast<double>(lo));
}

Summary Summarize(const std::string& scene, const std::string& bot, unsigned long long seed,
                  const std::vector<PlayResult>& results, double wallSeconds) {
  Summary s;
  s.scene = scene;
  s.bot = bot;
  s.seed = seed;
  s.plays = static_cast<int>(results.size());
  std::vector<double> scores, movesUsed;
  double movesLeft = 0, resets = 0;
  int withMovesLeft = 0;
  for (const PlayResult& r : results) {
    // Each play lands in exactly one of wins, losses and stuck, so the three add up to plays. The
    // stuck count follows from these two flags, not from r.stuck.
    if (r.won) {
      ++s.wins;
      // The clamp keeps the index inside the four star slots.
      ++s.stars[static_cast<size_t>(std::clamp(r.stars, 0, 3))];
    } else if (r.decided) {
      ++s.losses;
      // Used as an index without a check, so the reason must be below kLossReasonCount;
      // PlayFromJson enforces that for plays read back.
      ++s.lossesBy[static_cast<size_t>(r.lossReason)];
    } else {
      ++s.stuck;
    }
    // One timer play marks the whole summary.
    s.timerLevel = s.timerLevel || r.timerLevel;
    scores.push_back(r.score);
    movesUsed.push_back(r.movesUsed);
    // A negative value means there is no count of moves left. Such a play stays out of both the
    // sum and the divisor, so it cannot pull the mean down.
    if (r.movesLeft >= 0) {
      movesLeft += r.movesLeft;
      ++withMovesLeft;
    }
    resets += r.resets;
    s.refusedMoves += r.refusedMoves;
    s.totalMoves += r.botMoves;
    // This field and framesPerPlay hold running sums until the division after the loop.
    s.gameSecondsPerPlay += r.gameSeconds;
    s.coreSeconds += r.coreSeconds;
    s.framesPerPlay += static_cast<double>(r.frames);
  }
  if (s.plays > 0) {
    s.winRate = static_cast<double>(s.wins) / s.plays;
    s.resetsPerPlay = resets / s.plays;
    s.gameSecondsPerPlay /= s.plays;
    s.framesPerPlay /= s.plays;
    double sum = 0;
    for (double m : movesUsed) sum += m;
    s.movesUsedMean = sum / s.plays;
  }
  // Undecided plays count in n here and in winRate: 8 won, 1 lost and 1 undecided make 80%, not
  // 89%. With no plays the rate stays 0 while the interval is 0 to 1.
  s.winRateCi95 = WilsonInterval(s.wins, s.plays);
  s.scoreP10 = Percentile(scores, 0.1);
  s.scoreP50 = Percentile(scores, 0.5);
  s.scoreP90 = Percentile(scores, 0.9);
  s.movesUsedP50 = Percentile(movesUsed, 0.5);
  s.hasMovesLeft = withMovesLeft > 0;
  if (s.hasMovesLeft) s.movesLeftMean = movesLeft / withMovesLeft;
  s.seconds = wallSeconds;
  if (s.coreSeconds > 0) s.playsPerCoreSecond = s.plays / s.coreSeconds;
  // A wall time of 0 means there is none to report; the two rates then stay 0 and FormatReport
  // falls back to core time.
  if (wallSeconds > 0) {
    s.playsPerSecond = s.plays / wallSeconds;
    s.movesPerSecond = static_cast<double>(s.totalMoves) / wallSeconds;
  }
  return s;
}

// Undecided plays are not in the divisor. The cast avoids integer division, which would turn 3 of
// 4 losses into 0 instead of 0.75.
double LossShare(const Summary& s, LossReason reason) {
  return s.losses > 0 ? static_cast<double>(s.lossesBy[static_cast<size_t>(reason)]) / s.losses : 0;
}

namespace {

// Sets the order of the reasons in both the report and the JSON, and leaves None out of them.
constexpr LossReason kReasons[] = {LossReason::ObstaclesLeft, LossReason::ScoreShort,
                                   LossReason::TimeUp};

// There is no default case, so a compiler that warns about unhandled enumerators points here when
// a reason is added.
const char* ReasonText(LossReason reason) {
  switch (reason) {
    case LossReason::ObstaclesLeft:
      return "moves out with obstacles left";
    case LossReason::ScoreShort:
      return "score short of the target";
    case LossReason::TimeUp:
      return "time up below the target";
    case LossReason::None:
      break;
  }
  return "";
}

// The values travel as doubles, so `format` may hold only floating conversions such as %.0f; a %d
// would be undefined behaviour. Whole counts go through std::to_string instead. Unused trailing
// arguments are ignored, and text beyond 255 characters is cut.
std::string Printf(const char* format, double a, double b = 0, double c = 0, double d = 0) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
  return buffer;
}

}  // namespace

std::string FormatReport(const Summary& s) {
  std::string out = s.scene + ": " + std::to_string(s.plays) + " plays, bot " + s.bot + ", seed " +
                    std::to_string(s.seed) + "\n";
  if (s.bot != "random")
    out += Printf("  player      skill %.2f, think %.1f s per move\n", s.skill, s.paceSeconds);
  out += Printf("  win rate    %.1f%% (95%% CI %.1f%% to %.1f%%)", 100 * s.winRate,
                100 * s.winRateCi95[0], 100 * s.winRateCi95[1]);
  out += ": " + std::to_string(s.wins) + " won, " + std::to_string(s.losses) + " lost";
  if (s.stuck) out += ", " + std::to_string(s.stuck) + " undecided";
  out += "\n";
  for (LossReason reason : kReasons)
    if (s.lossesBy[static_cast<size_t>(reason)] > 0)
      out += "  lost        " + std::to_string(s.lossesBy[static_cast<size_t>(reason)]) + " " +
             ReasonText(reason) + Printf(" (%.0f%% of losses)\n", 100 * LossShare(s, reason));
  out += "  stars       among wins: 0: " + std::to_string(s.stars[0]) +
         "  1: " + std::to_string(s.stars[1]) + "  2: " + std::to_string(s.stars[2]) +
         "  3: " + std::to_string(s.stars[3]) + "\n";
  out += Printf("  score       p10 %.0f  p50 %.0f  p90 %.0f\n", s.scoreP10, s.scoreP50, s.scoreP90);
  // Both formats take the same two values; only the wording depends on the kind of level.
  out += Printf(
      s.timerLevel ? "  moves made  mean %.1f  p50 %.0f" : "  moves used  mean %.1f  p50 %.0f",
      s.movesUsedMean, s.movesUsedP50);
  if (s.hasMovesLeft) out += Printf("  (left at the end: mean %.1f)", s.movesLeftMean);
  // The leading newline closes the moves line, whether or not the part about moves left was added.
  out += Printf("\n  resets      %.2f per play\n", s.resetsPerPlay);
  if (s.refusedMoves)
    out += "  refused     " + std::to_string(s.refusedMoves) + " swaps the bot expected to work\n";
  // A run over several levels or bots shares its wall time: each keeps only its core time.
  if (s.seconds > 0)
    out += Printf("  speed       %.0f plays/s, %.0f moves/s (%.2f s), %.0f plays per core second\n",
                  s.playsPerSecond, s.movesPerSecond, s.seconds, s.playsPerCoreSecond);
  else
    out += Printf("  speed       %.0f plays per core second\n", s.playsPerCoreSecond);
  return out;
}

// Each column's width is shared by FormatHeader and FormatLine.
std::string FormatHeader() {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%-9s %-6s %6s %-15s %-15s %-20s %6s %5s %-14s %s", "level",
                "bot", "win%", "[95% CI]", "stars 0/1/2/3", "score p10/p50/p90", "moves", "reset",
                "lost o/s/t %", "plays/core-s");
  return buffer;
}

std::string FormatLine(const Summary& s) {
  // Compound cells are built first so that each can be padded as one column.
  char ci[32], stars[32], scores[64], lost[32];
  std::snprintf(ci, sizeof ci, "[%.1f, %.1f]", 100 * s.winRateCi95[0], 100 * s.winRateCi95[1]);
  std::snprintf(stars, sizeof stars, "%d/%d/%d/%d", s.stars[0], s.stars[1], s.stars[2], s.stars[3]);
  std::snprintf(scores, sizeof scores, "%.0f/%.0f/%.0f", s.scoreP10, s.scoreP50, s.scoreP90);
  std::snprintf(lost, sizeof lost, "%.0f/%.0f/%.0f", 100 * LossShare(s, LossReason::ObstaclesLeft),
                100 * LossShare(s, LossReason::ScoreShort), 100 * LossShare(s, LossReason::TimeUp));
  char buffer[512];
  // Widths are minimums: a scene name longer than nine characters pushes the rest of the row right
  // instead of being cut.
  std::snprintf(buffer, sizeof buffer, "%-9s %-6s %6.1f %-15s %-15s %-20s %6.1f %5.2f %-14s %.0f",
                s.scene.c_str(), s.bot.c_str(), 100 * s.winRate, ci, stars, scores, s.movesUsedMean,
                s.resetsPerPlay, lost, s.playsPerCoreSecond);
  return buffer;
}

// An ordered_json keeps keys in the order they are set, so moving a line here moves the key in the
// output.
nlohmann::ordered_json ToJson(const Summary& s) {
  nlohmann::ordered_json j;
  j["scene"] = s.scene;
  j["bot"] = s.bot;
  j["skill"] = s.skill;
  j["pace_seconds"] = s.paceSeconds;
  j["seed"] = s.seed;
  j["dt"] = s.frameSeconds;
  j["content_hash"] = s.contentHash;
  j["plays"] = s.plays;
  j["wins"] = s.wins;
  j["losses"] = s.losses;
  j["undecided"] = s.stuck;
  nlohmann::ordered_json reasons, shares;
  // Reasons with no losses are written too, as 0, so both objects have the same keys in each
  // report.
  for (LossReason reason : kReasons) {
    reasons[LossReasonKey(reason)] = s.lossesBy[static_cast<size_t>(reason)];
    shares[LossReasonKey(reason)] = LossShare(s, reason);
  }
  j["losses_by_reason"] = reasons;
  j["loss_shares"] = shares;
  j["win_rate"] = s.winRate;
  j["win_rate_ci95"] = {s.winRateCi95[0], s.winRateCi95[1]};
  j["stars"] = {s.stars[0], s.stars[1], s.stars[2], s.stars[3]};
  j["score_p10"] = s.scoreP10;
  j["score_p50"] = s.scoreP50;
  j["score_p90"] = s.scoreP90;
  j["timer_level"] = s.timerLevel;
  j["moves_used_mean"] = s.movesUsedMean;
  j["moves_used_p50"] = s.movesUsedP50;
  // Null tells "no move count" apart from a true mean of 0.
  j["moves_left_mean"] =
      s.hasMovesLeft ? nlohmann::ordered_json(s.movesLeftMean) : nlohmann::ordered_json(nullptr);
  j["resets_per_play"] = s.resetsPerPlay;
  j["refused_moves"] = s.refusedMoves;
  j["total_moves"] = s.totalMoves;
  j["game_seconds_per_play"] = s.gameSecondsPerPlay;
  j["frames_per_play"] = s.framesPerPlay;
  j["seconds"] = s.seconds;
  j["core_seconds"] = s.coreSeconds;
  j["plays_per_core_second"] = s.playsPerCoreSecond;
  j["plays_per_second"] = s.playsPerSecond;
  j["moves_per_second"] = s.movesPerSecond;
  if (!s.players.is_null()) j["players"] = s.players;
  return j;
}

// The second element folds two flags into one number: 1 won, 0 lost, -1 undecided. The first
// element being a number, the braces make a JSON array, not an object.
nlohmann::ordered_json PlayToJson(const PlayResult& r) {
  return {r.index,
          r.decided ? (r.won ? 1 : 0) : -1,
          static_cast<int>(r.lossReason),
          r.stars,
          r.score,
          r.movesUsed,
          r.movesLeft,
          r.botMoves,
          r.refusedMoves,
          r.resets,
          r.gameSeconds,
          r.frames,
          r.timerLevel,
          r.stuck};
}

// On false *r may already be partly filled, since the loss reason is checked after the first
// fields are set; the caller must then discard it.
bool PlayFromJson(const nlohmann::json& j, PlayResult* r) {
  if (!j.is_array() || j.size() != 14) return false;
  // Every count a whole number that fits (1e300 or 2.5 is damage, not a
  // count), every time a finite number.
  for (size_t k = 0; k < 12; ++k) {
    // Position 10 is gameSeconds, the one fraction among the first twelve; it is checked below.
    if (k == 10) continue;
    // Each value is compared in the type it is stored as, because a huge unsigned one read as long
    // long could turn negative. The accepted range is that of a 32-bit int: 2147483647 passes,
    // 2147483648 does not.
    const bool fits = j[k].is_number_integer() &&
                      (j[k].is_number_unsigned() ? j[k].get<unsigned long long>() < (1ull << 31)
                                                 : j[k].get<long long>() >= -(1ll << 31) &&
                                                       j[k].get<long long>() < 1ll << 31);
    if (!fits) return false;
  }
  if (!j[10].is_number() || !std::isfinite(j[10].get<double>()) || !j[12].is_boolean() ||
      !j[13].is_boolean())
    return false;
  if (j[0].get<long long>() < 0 || j[0].get<long long>() >= kMaxPlays) return false;
  r->index = j[0].get<int>();
  const int outcome = j[1].get<int>();
  r->decided = outcome >= 0;
  r->won = outcome == 1;
  const int reason = j[2].get<int>();
  // Checked before the cast because Summarize uses the reason as an array index.
  if (reason < 0 || reason >= kLossReasonCount) return false;
  r->lossReason = static_cast<LossReason>(reason);
  r->stars = j[3].get<int>();
  r->score = j[4].get<int>();
  r->movesUsed = j[5].get<int>();
  r->movesLeft = j[6].get<int>();
  r->botMoves = j[7].get<int>();
  r->refusedMoves = j[8].get<int>();
  r->resets = j[9].get<int>();
  r->gameSeconds = j[10].get<double>();
  r->frames = j[11].get<long long>();
  r->timerLevel = j[12].get<bool>();
  r->stuck = j[13].get<bool>();
  return true;
}

}  // namespace simulate
