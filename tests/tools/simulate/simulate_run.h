#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace simulate_test {

struct Outcome {
  int code = 0;
  std::string out, err;
};

// Runs a command of the bench (its first word: simulate, tune or merge) on
// the content folder `content` with the game's own content beside it.
Outcome RunCommand(std::vector<std::string> args, const std::string& content);

// The JSON lines of a report, without the wall-clock figures no two runs share.
std::vector<nlohmann::json> Lines(const Outcome& r);

}  // namespace simulate_test
