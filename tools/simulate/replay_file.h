#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/simulate/move_trace.h"

namespace engine {
class Engine;
}

namespace simulate {

// One play, written so that it can be played again move by move: plain
// text, a header of "key value" lines, then one move a line:
//
//   prickle-replay 1
//   scene Level15
//   content 3f2a9c0d11e4b5a7      (ContentHash of the level when it was played)
//   seed 1234567890               (the engine's seed for the play, or
//                                  "random S0 S1 S2 S3": the random source's state in hex)
//   frame 0.0166666675            (game seconds per engine step)
//   player goal 0.8 0             (a bot with its skill and think time, or "person")
//   run 1 17                      (the run's seed and the play's number in it; optional)
//   input between-frames          (or "in-frame": swaps made inside a frame's input, as a finger's)
//   outcome lost obstacles_left score 1234 stars 0 moves 20 frames 2210
//   move 120 3 4 4 4              (engine steps since the start, then the two cells)
//   screen 0.016666668 0*240 0.0083
//                                 (a person's play: each step's game seconds as their
//                                  screen stepped it, in the fewest digits that read back
//                                  the same, V*N for N alike; the steps past the last
//                                  are `frame` long)
//
// `#` starts a comment line. Every key but `run` and `screen` must be there.
struct Replay {
  std::string scene;
  std::string contentHash;
  std::uint64_t seed = 0;
  bool hasRandomState = false;  // a person's play starts where the game's random source stood
  std::array<std::uint64_t, 4> randomState{};
  float frameSeconds = 1.0f / 60.0f;
  std::string player = "person";  // a bot's name, or "person"
  double skill = -1;              // of a bot; -1 for a person
  double paceSeconds = 0;
  bool hasRun = false;
  std::uint64_t runSeed = 0;
  int play = -1;
  bool inFrame = false;
  // The outcome the play came to.
  bool decided = false;
  bool won = false;
  std::string lossReason = "none";  // LossReasonKey
  int score = 0;
  int stars = 0;
  int movesUsed = 0;
  long long frames = 0;
  std::vector<PlayedMove> moves;  // only frame and move are kept
  // A person's screen's steps, the first ones of the play; none for a bot.
  std::vector<float> screenFrames;
};

// How long step `frame` of the replay lasts: the screen's, then `frame` seconds.
inline float StepSeconds(const Replay& r, long long frame) {
  return frame >= 0 && static_cast<size_t>(frame) < r.screenFrames.size()
             ? r.screenFrames[static_cast<size_t>(frame)]
             : r.frameSeconds;
}

std::string ReplayText(const Replay& replay);
// False with "NAME:LINE: what is wrong" in *error.
bool ParseReplay(const std::string& text, const std::string& name, Replay* replay,
                 std::string* error);
bool ReadReplayFile(const std::string& file, Replay* replay, std::string* error);
bool WriteReplayFile(const std::string& file, const Replay& replay, std::string* error);

// Loads the replay's level on `e` afresh from where its random source
// started (its seed or state), at time scale 1; false with the reason.
bool LoadReplayLevel(engine::Engine& e, const Replay& replay, std::string* error);

// The outcome line ("lost obstacles_left score 1234 stars 0 moves 20 frames
// 2210"): what a replay is checked against.
std::string OutcomeText(const Replay& replay);

}  // namespace simulate
