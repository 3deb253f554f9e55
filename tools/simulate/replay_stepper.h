#pragma once

#include <string>

#include "engine/engine.h"
#include "tools/simulate/replay_file.h"

namespace simulate {

// Plays a replay on an engine (its level loaded afresh from the replay's
// seed or random state at the first Advance), one frame at a time, at a speed a person can follow:
// the window's replay. Paused, it steps a frame or up to the next move on request. After the last
// move the level goes on to its end as it would.
class ReplayStepper {
public:
  explicit ReplayStepper(Replay replay) : replay_(std::move(replay)) {}

  // Runs the frames `seconds` of real time hold at the current speed (none
  // while paused, but those asked for by StepFrame or NextMove).
  void Advance(engine::Engine& e, double seconds);

  void TogglePause() { paused_ = !paused_; }
  bool Paused() const { return paused_; }
  void StepFrame() { framesOwed_ += 1; }
  // Runs up to and through the next recorded move.
  void NextMove();
  // Twice as fast or half as fast, from 1/8 to 16 times the real pace.
  void Faster();
  void Slower();
  double Speed() const { return speed_; }

  // "replay Level15, move 3 of 14, frame 120, paused" and the like.
  std::string Status() const;
  // Why a recorded swap was refused, if one was: the level is not the one
  // the replay was made on.
  const std::string& Problem() const { return problem_; }

private:
  void OneFrame(engine::Engine& e);

  Replay replay_;
  bool started_ = false;
  long long frame_ = 0;
  size_t next_ = 0;  // the next move to make
  bool paused_ = false;
  double speed_ = 1;
  double owedSeconds_ = 0;
  long long framesOwed_ = 0;
  long long runToFrame_ = -1;  // NextMove's goal
  std::string problem_;
};

}  // namespace simulate
