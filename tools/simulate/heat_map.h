#pragma once

#include <array>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tools/simulate/play.h"
#include "tools/simulate/run_plays.h"

namespace simulate {

// Where one level is won and lost, from the recorded moves and end boards of
// a run's plays with one bot.
struct LevelMaps {
  std::string scene, bot;
  int width = 0, height = 0;
  int plays = 0, wins = 0, losses = 0;
  std::vector<long long> movesPerCell;       // swaps that moved a piece of the cell, y * width + x
  std::vector<long long> leftAtLossPerCell;  // obstacles on the cell when a play was lost
  std::map<std::string, long long> kindsLeftAtLoss;  // obstacles left at losses, by kind
  // Obstacles left after each move (index 0: before the first), p10/p50/p90
  // over the plays; a play that ended keeps its last count.
  std::vector<std::array<double, 3>> obstacleCurve;
  std::vector<int> scores;          // every play's, sorted
  double bestFivePercentFloor = 0;  // the lowest score among the best 5% of plays
  double bestFivePercentMean = 0;
  // Plays per won play, and its 95% band; 0 without a win.
  double attemptsPerSuccess = 0;
  std::array<double, 2> attemptsBand{0, 0};
  LevelNumbers numbers;  // the star thresholds and the move limit
};

LevelMaps MapsOf(const PlayTask& task, const std::vector<PlayResult>& plays,
                 const LevelNumbers& numbers);

// The maps of every level as a part of a page.
std::string LevelMapsHtml(const std::vector<LevelMaps>& maps);

// Puts the maps of every task's plays (recorded with PlaySetup::recordMoves)
// into a report page written before, at its end; false with the reason on
// `err`.
bool AddLevelMapsToReport(const std::string& file, const std::vector<PlayTask>& tasks,
                          const std::vector<std::vector<PlayResult>>& results, std::ostream& err);

}  // namespace simulate
