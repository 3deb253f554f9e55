#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/simulate/play.h"

namespace simulate {

// Lower and upper bound of the 95% Wilson score interval of k successes in n.
std::array<double, 2> WilsonInterval(int k, int n);

// The q-quantile (0..1) of the values, interpolating between neighbours of
// the sorted list; 0 for an empty list.
double Percentile(std::vector<double> values, double q);

// What a run of plays says about a level.
struct Summary {
  std::string scene;
  std::string bot;
  double skill = 1;        // the bot's chance of taking its best move
  double paceSeconds = 0;  // its think time per move on this level
  unsigned long long seed = 0;
  double frameSeconds = 0;  // game time per engine step
  std::string contentHash;  // ContentHash of what the plays read
  int plays = 0;
  int wins = 0;
  int losses = 0;
  std::array<int, kLossReasonCount> lossesBy{0, 0, 0, 0};  // by LossReason
  int stuck = 0;                                           // neither won nor lost
  bool timerLevel = false;
  double winRate = 0;
  std::array<double, 2> winRateCi95{0, 0};
  std::array<int, 4> stars{0, 0, 0, 0};  // among wins
  double scoreP10 = 0, scoreP50 = 0, scoreP90 = 0;
  double movesUsedMean = 0, movesUsedP50 = 0;
  double movesLeftMean = 0;  // at the decision; levels with a move limit only
  bool hasMovesLeft = false;
  double resetsPerPlay = 0;
  int refusedMoves = 0;  // the bot's mistakes about the board; should be 0
  long long totalMoves = 0;
  double gameSecondsPerPlay = 0;
  double framesPerPlay = 0;
  double seconds = 0;      // wall clock; 0 when the run shared its time with other levels
  double coreSeconds = 0;  // the workers' processor time on these plays, added up
  double playsPerSecond = 0;
  double playsPerCoreSecond = 0;
  double movesPerSecond = 0;
  // A population's plays by skill band (PopulationJson); null for one bot.
  nlohmann::ordered_json players;
};

Summary Summarize(const std::string& scene, const std::string& bot, unsigned long long seed,
                  const std::vector<PlayResult>& results, double wallSeconds);

// The share of the losses lost for that reason (0 without losses).
double LossShare(const Summary& s, LossReason reason);

// The full report, a few lines.
std::string FormatReport(const Summary& s);
// One line, for a run over every level, under FormatHeader's column names.
std::string FormatLine(const Summary& s);
std::string FormatHeader();
nlohmann::ordered_json ToJson(const Summary& s);

// A play as one compact JSON array, and back: what a shard's report keeps of
// each play so that `merge` can summarize the joined plays as one run would.
nlohmann::ordered_json PlayToJson(const PlayResult& r);
bool PlayFromJson(const nlohmann::json& j, PlayResult* r);

}  // namespace simulate
