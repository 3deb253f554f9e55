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
  unsigned long long seed = 0;
  int plays = 0;
  int wins = 0;
  int losses = 0;
  int stuck = 0;  // neither won nor lost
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
  double seconds = 0;  // wall clock
  double playsPerSecond = 0;
  double movesPerSecond = 0;
};

Summary Summarize(const std::string& scene, const std::string& bot, unsigned long long seed,
                  const std::vector<PlayResult>& results, double wallSeconds);

// The full report, a few lines.
std::string FormatReport(const Summary& s);
// One line, for a run over every level.
std::string FormatLine(const Summary& s);
nlohmann::ordered_json ToJson(const Summary& s);

}  // namespace simulate
