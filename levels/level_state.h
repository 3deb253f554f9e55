#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace Match3 {

// A few lines about the level of the active scene, for developer tools: its
// kind, score, moves or time left, obstacles left, whether it is decided and
// what the results screen shows.
std::string DescribeLevelState(engine::Engine& engine);

}  // namespace Match3
