/*
 * Draws a simulated player for each play and sums up how groups of such players fared on a level.
 * A population is either a list of weighted types or a range of skills, and the types win if there
 * are any. A play's result does not carry its player: the functions that need it draw it again
 * from the play's seed, so the figures hold only with the population and task seed the plays were
 * run with. The band figures then feed both the text report and the JSON.
 */
#include "tools/simulate/population.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/random.h"
#include "tools/simulate/options.h"
#include "tools/simulate/play.h"
#include "tools/simulate/run_plays.h"
#include "tools/simulate/summary.h"

namespace simulate {

namespace {

constexpr int kRangeBands = 5;
constexpr int kLeastPatience = 2, kMostPatience = 10;

// True only when the whole word is a number, so "0.5x" and "" are refused. It also reads "nan",
// which the callers' own range tests have to catch.
bool ReadReal(const std::string& w, double* v) {
  char* end = nullptr;
  *v = std::strtod(w.c_str(), &end);
  return !w.empty() && *end == '\0';
}

std::string Printf(const char* format, double a, double b = 0, double c = 0, double d = 0) {
  char text[160];
  std::snprintf(text, sizeof text, format, a, b, c, d);
  return text;
}

// Points into the caller's plays, so it must not outlive them.
struct Band {
  std::string label;
  std::vector<const PlayResult*> plays;
};

}  // namespace

// Needs population.Any() to hold; without types or a range the skill comes out as -1. The order of
// the draws matters: adding or moving one changes which player a seed stands for.
Player PlayerOf(const Population& population, std::uint64_t playSeed) {
  // A source of its own, apart from the game's and the bot's draws.
  engine::Random rng(playSeed ^ 0x9E3779B97F4A7C15ull);
  Player p;
  if (!population.types.empty()) {
    double total = 0;
    for (const PlayerType& t : population.types) total += t.share;
    // A point on the shares laid end to end. With shares 1 and 3 a draw of 0.5 gives 2; less 1 is
    // 1, less 3 is -2, so the second type is taken.
    double pick = rng.Range(0.0f, 1.0f) * total;
    // The last type stands when rounding leaves pick at or above 0 after all shares.
    p.type = static_cast<int>(population.types.size()) - 1;
    for (size_t i = 0; i < population.types.size(); ++i) {
      pick -= population.types[i].share;
      if (pick < 0) {
        p.type = static_cast<int>(i);
        break;
      }
    }
    const PlayerType& t = population.types[static_cast<size_t>(p.type)];
    p.skill = t.skill;
    p.paceSeconds = t.paceSeconds;
    p.patience = t.patience;
    return p;
  }
  p.skill =
      population.skillLow + (population.skillHigh - population.skillLow) * rng.Range(0.0f, 1.0f);
  p.paceSeconds = -rng.Range(0.5f, 1.5f);  // a factor of the usual, applied by SettingsOf
  p.patience = rng.Range(kLeastPatience, kMostPatience + 1);
  return p;
}

// A negative pace means two things, told apart by the type number. For a type it keeps the pace of
// the base; for a range's player it is minus a factor, so -1.5 with a usual time of 2 s gives 3 s.
BotSettings SettingsOf(const BotSettings& base, const Player& player, bool timerLevel) {
  BotSettings s = base;
  s.skill = player.skill;
  if (player.paceSeconds >= 0)
    s.paceSeconds = player.paceSeconds;
  else if (player.type < 0)  // a range's player thinks a factor of the usual time
    s.paceSeconds = -player.paceSeconds * PaceOf(base, timerLevel);
  return s;
}

// Fills a population of its own and hands it over only at the end, so a bad line leaves
// *population as it was.
bool ParsePlayers(const std::string& text, const std::string& name, Population* population,
                  std::string* error) {
  Population p;
  std::istringstream in(text);
  int lineNumber = 0;
  const auto fail = [&](const std::string& what) {
    *error = name + ":" + std::to_string(lineNumber) + ": " + what;
    return false;
  };
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    // Only a '#' at the start of the first word makes a comment; one after the five values counts
    // as further words and is refused.
    if (w.empty() || w[0][0] == '#') continue;
    if (w.size() != 5)
      return fail("expected 'NAME SHARE SKILL PACE PATIENCE' (PACE '-' for the usual)");
    PlayerType t;
    t.name = w[0];
    double patience = 0;
    // Written as a negated comparison so that NaN, which compares false, is refused; the skill and
    // the think time are tested likewise.
    if (!ReadReal(w[1], &t.share) || !(t.share > 0))
      return fail("the share is a number above 0, not '" + w[1] + "'");
    if (!ReadReal(w[2], &t.skill) || !(t.skill >= 0 && t.skill <= 1))
      return fail("the skill is a number from 0 to 1, not '" + w[2] + "'");
    if (w[3] != "-" &&
        (!ReadReal(w[3], &t.paceSeconds) || !(t.paceSeconds >= 0 && t.paceSeconds <= 60)))
      return fail("the think time is seconds from 0 to 60, or '-', not '" + w[3] + "'");
    // NaN passes both range tests but differs from its own floor, so it is refused as well.
    if (!ReadReal(w[4], &patience) || patience < 1 || patience > 1000 ||
        patience != std::floor(patience))
      return fail("the patience is a whole number of attempts from 1 to 1000, not '" + w[4] + "'");
    t.patience = static_cast<int>(patience);
    for (const PlayerType& other : p.types)
      if (other.name == t.name) return fail("the player '" + t.name + "' is given twice");
    p.types.push_back(t);
  }
  if (p.types.empty()) {
    *error = name + ": no players in the file";
    return false;
  }
  *population = std::move(p);
  return true;
}

bool ReadPlayersFile(const std::string& file, Population* population, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = file + ": cannot read the players file";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParsePlayers(text.str(), file, population, error);
}

// Cuts at the first colon, so "0.2:0.4:0.6" fails on its rest, "0.4:0.6". LO stays strictly below
// HI because PopulationBands divides by their difference.
bool ParseSkillRange(const std::string& text, Population* population, std::string* error) {
  const size_t colon = text.find(':');
  double lo = 0, hi = 0;
  if (colon == std::string::npos || !ReadReal(text.substr(0, colon), &lo) ||
      !ReadReal(text.substr(colon + 1), &hi) || !(lo >= 0 && lo < hi && hi <= 1)) {
    *error = "--skill wants P, or LO:HI with 0 <= LO < HI <= 1, not '" + text + "'";
    return false;
  }
  // PlayerOf looks at the types first, so any left here would hide the range.
  population->types.clear();
  population->skillLow = lo;
  population->skillHigh = hi;
  return true;
}

// An argument that is not its own gives true with *matched false, and so does a --skill whose
// value has no colon. After a match with a value, *i stands on that value.
bool ParsePopulationOption(const std::vector<std::string>& args, size_t* i, Population* population,
                           bool* matched, std::string* error) {
  const std::string& a = args[*i];
  const bool hasValue = *i + 1 < args.size();
  *matched = (a == "--players") ||
             (a == "--skill" && hasValue && args[*i + 1].find(':') != std::string::npos);
  if (!*matched) return true;
  if (!hasValue) {
    *error = a + " needs a value";
    return false;
  }
  const std::string& v = args[++*i];
  if (a == "--skill") return ParseSkillRange(v, population, error);
  population->skillLow = population->skillHigh = -1;
  return ReadPlayersFile(v, population, error);
}

double MeanSkill(const Population& population, const PlayTask& task,
                 const std::vector<PlayResult>& plays) {
  double sum = 0;
  for (const PlayResult& r : plays) sum += PlayerOf(population, PlaySeed(task.seed, r.index)).skill;
  return plays.empty() ? 0 : sum / double(plays.size());
}

// Entry b of bands and of figures is the same band, and a band that no play fell into stays in the
// list.
std::vector<BandFigures> PopulationBands(const Population& population, const PlayTask& task,
                                         const std::vector<PlayResult>& plays) {
  std::vector<Band> bands;
  std::vector<BandFigures> figures;
  if (!population.types.empty()) {
    for (const PlayerType& t : population.types) {
      bands.push_back(Band{t.name + Printf(" (skill %.2f)", t.skill), {}});
      figures.push_back(BandFigures{bands.back().label, t.name, t.skill, t.skill});
    }
  } else {
    const double width = (population.skillHigh - population.skillLow) / kRangeBands;
    for (int b = 0; b < kRangeBands; ++b) {
      const double low = population.skillLow + b * width, high = low + width;
      bands.push_back(Band{Printf("skill %.2f-%.2f", low, high), {}});
      figures.push_back(BandFigures{bands.back().label, "", low, high});
    }
  }
  for (const PlayResult& r : plays) {
    const Player p = PlayerOf(population, PlaySeed(task.seed, r.index));
    int band = p.type;
    if (band < 0) {
      const double at =
          (p.skill - population.skillLow) / (population.skillHigh - population.skillLow);
      // In a range of 0.4 to 0.9 a skill of 0.65 lies at 0.5, times 5 is 2.5, so band 2. The clamp
      // keeps a skill at the very top, which gives 5, in band 4.
      band = std::clamp(static_cast<int>(at * kRangeBands), 0, kRangeBands - 1);
    }
    bands[static_cast<size_t>(band)].plays.push_back(&r);
  }
  for (size_t b = 0; b < bands.size(); ++b) {
    BandFigures& f = figures[b];
    f.plays = static_cast<int>(bands[b].plays.size());
    for (const PlayResult* r : bands[b].plays) f.wins += r->won ? 1 : 0;
    f.winRate = f.plays ? double(f.wins) / f.plays : 0;
    f.winRateCi95 = WilsonInterval(f.wins, f.plays);
    double gaveUp = 0;
    for (const PlayResult* r : bands[b].plays) {
      const Player p = PlayerOf(population, PlaySeed(task.seed, r->index));
      // The chance that all of this player's attempts fail, each taken as an independent try at
      // the band's win rate: at 0.2 with a patience of 5 it is 0.8^5, about 0.33.
      gaveUp += std::pow(1 - f.winRate, p.patience);
    }
    f.giveUpShare = f.plays ? gaveUp / f.plays : 0;
  }
  return figures;
}

std::string PopulationReport(const std::vector<BandFigures>& bands, const std::string& bot) {
  std::string out = "  players by skill band (" + bot + "):\n";
  for (const BandFigures& b : bands) {
    const std::array<double, 2>& ci = b.winRateCi95;
    char line[256];
    std::snprintf(line, sizeof line, "    %-22s %6d plays  win %5.1f%% [%5.1f, %5.1f]",
                  b.label.c_str(), b.plays, 100 * b.winRate, 100 * ci[0], 100 * ci[1]);
    out += line;
    // Attempts per win are the win rate turned over, so the ends of its interval swap: rates of
    // 0.2 to 0.5 become 2 to 5 attempts. Without a win there is nothing to divide by.
    if (b.wins > 0)
      out += Printf("  attempts per win %.1f [%.1f, %.1f]", b.plays / double(b.wins), 1 / ci[1],
                    1 / ci[0]);
    else
      out += "  no win";
    if (b.plays > 0) out += Printf("  give up before a win %.0f%%", 100 * b.giveUpShare);
    out += "\n";
  }
  return out;
}

nlohmann::ordered_json PopulationJson(const std::vector<BandFigures>& bands) {
  nlohmann::ordered_json all = nlohmann::ordered_json::array();
  for (const BandFigures& b : bands) {
    nlohmann::ordered_json j;
    if (!b.type.empty()) j["type"] = b.type;
    j["skill_low"] = b.skillLow;
    j["skill_high"] = b.skillHigh;
    j["plays"] = b.plays;
    j["wins"] = b.wins;
    j["win_rate"] = b.winRate;
    j["win_rate_ci95"] = b.winRateCi95;
    // Attempts per win, with the band the win rate's gives it; none without a win.
    if (b.wins > 0) {
      j["attempts_per_win"] = b.plays / double(b.wins);
      j["attempts_per_win_ci95"] = {1 / b.winRateCi95[1], 1 / b.winRateCi95[0]};
    } else {
      j["attempts_per_win"] = nullptr;
      j["attempts_per_win_ci95"] = nullptr;
    }
    j["give_up_before_win"] = b.giveUpShare;
    all.push_back(std::move(j));
  }
  return all;
}

}  // namespace simulate
