#pragma once

// The plays a person finished, as the game tells them, and where they go.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A play a person finished, as the game tells it: enough to play it again
// (the random source as its scene began and every swap with its game time)
// and its outcome.
struct PlayRecord {
  struct Swap {
    double gameSeconds = 0;  // since the scene began
    int ax = 0, ay = 0, bx = 0, by = 0;
    long long frame = -1;  // the step whose input made it, from 0 at the scene's start
  };
  std::string scene;
  std::array<std::uint64_t, 4> randomState{};
  std::vector<Swap> swaps;
  bool won = false;
  std::string lossReason = "none";  // "obstacles_left", "score_short", "time_up"
  int score = 0;
  int stars = 0;
  int movesUsed = 0;
  double gameSeconds = 0;
  // Every step's game seconds from the scene's start to the end, as the
  // screen stepped them (Engine::FrameTimesSinceSceneStart); empty when the
  // play ran past what is kept.
  std::vector<float> frameSeconds;
};

// Where the game hands its finished plays (a folder of replays the app keeps);
// an engine without one keeps none.
class PlayRecords {
public:
  virtual ~PlayRecords() = default;
  virtual void Keep(const PlayRecord& record) = 0;
};

}  // namespace engine
