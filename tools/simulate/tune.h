#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "tools/simulate/options.h"

namespace simulate {

// `tune --scene NAME --win-rate R`: searches the level's move count (or
// time) for the win rate nearest R, then its two- and three-star thresholds
// for the asked shares of the wins, and prints the values with their
// simulated outcome. With --write it puts them into the scene file.
int Tune(const Options& o, std::ostream& out, std::ostream& err);

// Sets each named number of a JSON text in place: `"name": 12` becomes
// `"name": 15`, the rest of the text byte for byte. False with the reason
// in *error when a name is not there as a number exactly once.
bool SetNumbers(std::string* text, const std::vector<std::pair<std::string, int>>& numbers,
                std::string* error);

}  // namespace simulate
